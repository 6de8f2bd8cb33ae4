"use strict";
// The console's frame: the signed-in check, the navigation built from the page list, the
// language switch, and one live feed for the page on screen. A page is an entry of ZV.pages:
//   { name, mount(root, ctx) -> { update(snapshot) } }, where ctx.setParams(p) asks for a new feed.
(function () {
  const nav = document.getElementById("nav");
  const main = document.getElementById("main");
  let closeFeed = () => {};
  let current = null;

  function pageName() {
    const name = location.hash.replace(/^#/, "").split("?")[0];
    return ZV.pages.some((p) => p.name === name) ? name : "now";
  }

  function buildNav() {
    nav.replaceChildren(...ZV.pages.map((p) => ZV.el("a", {
      href: "#" + p.name, text: ZV.t(p.name), class: p.name === pageName() ? "current" : "",
      onclick: () => document.body.classList.remove("menu-open"),
    })));
  }

  function open(params) {
    closeFeed();
    ZV.hideToast();
    const page = ZV.pages.find((p) => p.name === pageName());
    main.replaceChildren();
    const ctx = {
      params: params || {},
      setParams(next) { open(next); },
    };
    current = page.mount(main, ctx);
    current.ctx = ctx;
    main.dataset.page = page.name;
    delete main.dataset.ready;
    closeFeed = ZV.live(page.name, ctx.params, (snapshot) => {
      current.update(snapshot);
      main.dataset.ready = "1";
    });
    buildNav();
  }

  // The page is built again in the other language from a fresh feed.
  function relabel() {
    ZV_I18N.apply(document);
    open(current ? current.ctx.params : {});
  }

  async function start() {
    const res = await fetch("/console/api/session", { credentials: "same-origin" });
    if (!res.ok) {
      location.replace("/console/login");
      return;
    }
    const session = await res.json();
    ZV.setCsrf(session.csrf);
    document.getElementById("operator").textContent = session.email;
    ZV_I18N.apply(document);
    open();
  }

  window.addEventListener("hashchange", () => open());
  document.getElementById("lang").addEventListener("click", () => {
    ZV_I18N.toggle();
    relabel();
  });
  document.getElementById("menu").addEventListener("click", () => document.body.classList.toggle("menu-open"));
  document.getElementById("signout").addEventListener("click", async () => {
    closeFeed();
    await ZV.act("../logout", {}).catch(() => {});
    location.replace("/console/login");
  });
  start();
})();
