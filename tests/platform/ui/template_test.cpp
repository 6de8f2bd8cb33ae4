/*
 * Copies a template row three times into a list and checks that the copies share nothing with it
 * or with each other. Each copy gets its own name text and click handler, then one is pressed to
 * see whose face darkens and whose handler runs.
 */
#include "platform/ui/internal/image.h"
#include "platform/ui/internal/scroll_rect.h"
#include "platform/ui/internal/text.h"
#include "ui_fixture.h"

namespace zv::ui {
namespace {

using Templates = UiFixture;

// Leaderboard rows are instantiated from a template row; each copy must be a row of its own.
TEST_F(Templates, CopiedRowsPointAtTheirOwnPartsAndTakeTheirOwnHandlers) {
  ScrollRect* list = scrollView(rootObject(), "board", Place::absolute({0, 0, 1080, 1000}));
  GameObject* proto = world.createTemplate("row");
  proto->addComponent<RectTransform>()->topBar(150);
  Image* face = proto->addComponent<Image>();
  Button* protoButton = proto->addComponent<Button>();
  // A pointer from one component to another within the template. In a copy it must lead to the
  // copy's own image, or pressing any row would darken the template.
  protoButton->targetGraphic = face;
  text(*proto, "nickname", "ZUVuser", TextStyle::body());

  std::vector<std::string> tapped;
  for (int i = 0; i < 3; ++i) {
    GameObject* row = world.instantiate(*proto, &list->content->transform());
    Text* nick = row->transform().find("nickname")->gameObject().getComponent<Text>();
    nick->setText("oyuncu" + std::to_string(i));
    row->getComponent<Button>()->onClick.subscribe([&tapped, nick] { tapped.push_back(nick->text()); });
  }
  // Subscribing on the copies must not reach back into the template, or later copies could start
  // out with handlers of earlier rows.
  EXPECT_EQ(proto->getComponent<Button>()->onClick.handlerCount(), 0u);
  // Rows stack from the list's top: row 1 spans 700..850.
  down({540, 775});
  Button* second = list->content->transform().child(1)->gameObject().getComponent<Button>();
  EXPECT_TRUE(second->isPressed());
  EXPECT_FLOAT_EQ(second->gameObject().getComponent<Image>()->shade, 0.9f) << "the copy darkens its own face";
  EXPECT_FLOAT_EQ(face->shade, 1.0f);
  up({540, 775});
  EXPECT_EQ(tapped, std::vector<std::string>{"oyuncu1"});
  EXPECT_EQ(proto->transform().find("nickname")->gameObject().getComponent<Text>()->text(), "ZUVuser");
}

}  // namespace
}  // namespace zv::ui
