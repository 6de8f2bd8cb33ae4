/*
 * Builds one scene from sprites, text, a line, particles, boxes and a screen overlay, draws it on
 * the software device and writes the picture to disk as a PNG, followed by an enlarged cut-out of
 * it. The world is stepped for a few frames first, so that time-driven parts have something to
 * show. The only check is that the screenshot succeeds; what the picture looks like is left to
 * whoever opens the two images.
 */
#include <gtest/gtest.h>
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/render/line_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/material.h"
#include "platform/render/software_device.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/engine/world.h"
#include "platform/engine/game_object.h"
namespace zv {
// Drawn by the render system once registered with addOverlay. The 880-unit panel holds a title box
// inset by 40 units: 140 to 940 inside 100 to 980.
struct Ov : ScreenOverlay {
  void drawOverlay(render::DrawContext& dc) override {
    dc.softShadow({100, 1500, 880, 300}, 32, 24, Color{0,0,0,0.5f}, {0,-12});
    dc.fillRoundedRect({100, 1500, 880, 300}, 32, Color::hex("#2F2A72"));
    dc.strokeRoundedRect({100, 1500, 880, 300}, 32, 4, Color::hex("#4A44A0"));
    render::FontStyle st; st.size = 52; st.bold = true;
    render::TextOptions o; o.horizontal = render::HAlign::Center; o.vertical = render::VAlign::Middle;
    dc.drawText("Çağrı İşık ğüşöç — a very long title that will not fit", st, {140, 1540, 800, 220}, o);
    render::TextOptions o2; o2.wrap = true; o2.richText = true;
    st.size = 30; st.bold=false;
    dc.drawText("You won <color=#F7C948>150</color> coins and this line wraps over several lines until it is cut", st, {140, 1300, 400, 150}, o2);
    dc.fillRing({900, 1350}, 40, 56, Color::hex("#4CC9F0"), 90, 360);
    // The clip lasts as long as this object, so it has to be declared after the shapes that must
    // not be cut and before the circle.
    render::ClipScope c(dc, {600, 1250, 100, 100});
    dc.fillCircle({650, 1300}, 80, Color::hex("#3DDC97"));
  }
};
TEST(Dump, Scene) {
  World world;
  auto& rs = world.addSystem<RenderSystem>(render::SoftwareDevice::create({540, 960}));
  // The overlay is passed by address, so it must stay alive for as long as frames are drawn.
  Ov ov; rs.addOverlay(&ov);
  auto* co = world.createObject("cam"); co->transform().setPosition({0,0,-10});
  auto* cam = co->addComponent<Camera>(); cam->clearFlags = CameraClear::Background;
  // One sprite per shape, at x from -2 to 2, each turned 15 degrees further than the last: 0 up to
  // 60.
  for (int i = 0; i < 5; ++i) {
    auto* o = world.createObject("s"); o->transform().setPosition({-2.0f + i, -3, 0}); o->transform().setEulerAngles({0,0,15.0f*i});
    auto* s = o->addComponent<SpriteRenderer>();
    switch(i){case 0: s->setRectangle({0.8f,0.8f}); break; case 1: s->setRoundedRectangle({0.8f,0.8f},0.2f); break; case 2: s->setCircle(0.8f); break; case 3: s->setRing(0.8f,0.15f); break; default: s->setPolygon({{0,0.5f},{0.4f,-0.4f},{-0.4f,-0.4f}});}
    s->setColor(Color::hex("#F7C948"));
  }
  auto* t = world.createObject("t"); t->transform().setPosition({0,-1.8f,0}); auto* tm = t->addComponent<TextMesh>(); tm->setText("Score 1234"); tm->setFontSize(0.6f);
  auto* l = world.createObject("l"); auto* lr = l->addComponent<LineRenderer>(); lr->setPositions({{-2,-1,0},{0,0,0},{2,-1,0}}); lr->startWidth=0.1f; lr->endWidth=0.3f; lr->startColor=Color{1,0,0}; lr->endColor=Color{0,1,0};
  // With a rate of zero the burst is the only source of particles.
  auto* p = world.createObject("p"); p->transform().setPosition({1.5f,1,0}); auto* ps = p->addComponent<ParticleSystem>(); ps->shape=ParticleShape::Circle; ps->bursts={{0,30}}; ps->rateOverTime=0; ps->startSpeed=2; ps->startColor=Color::hex("#4CC9F0"); ps->gravityModifier=0.2f;
  // boxes
  auto* bc = world.createObject("bc"); bc->transform().setPosition({-1.2f, 1.2f, 0});
  for (int k = 0; k < 3; ++k) {
    // Positions are relative to the parent, so the third box sits at (-1.2 + 0.2, 1.2 + 0.8),
    // which is (-1, 2).
    auto* b = world.createObject("box", &bc->transform()); b->transform().setLocalPosition({0.1f*k, 0.4f*k, 0});
    b->transform().setLocalEulerAngles({30, 45, 0});
    b->addComponent<MeshFilter>(Mesh::box({1.2f, 0.4f, 1.2f}));
    auto* mr = b->addComponent<MeshRenderer>(); mr->material().setColor(Color::hex(k==0?"#FF5C7A":k==1?"#3DDC97":"#4CC9F0"));
  }
  // Ten frames make a sixth of a second, so a particle leaving at speed 2 has travelled about 0.33
  // units.
  for (int f = 0; f < 10; ++f) world.step(1/60.f);
  ASSERT_TRUE(rs.screenshot(world, "/tmp/dump.png"));
  render::Image full = rs.device().readPixels();
  render::Image c = render::crop(full, {125, 718, 100, 100});
  render::Image big(400, 400);
  // Integer division repeats each source pixel as a 4 x 4 block without blending; the last index,
  // 399 / 4 = 99, still lies inside the 100-pixel crop.
  for (int y = 0; y < 400; ++y) for (int x = 0; x < 400; ++x) big.setPixel(x, y, c.pixel(x / 4, y / 4));
  render::saveImagePng(big, "/tmp/crop.png");
}
}
