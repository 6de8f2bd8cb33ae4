"use strict";
// Promo codes: create, disable, and how often each was redeemed.
ZV.pages.push({
  name: "promos",
  mount(root) {
    const create = ZV.form([
      { name: "code", label: "code" },
      { name: "coins", label: "coins", type: "number" },
    ], "create", (v) => ZV.act("promo.create", v));
    create.id = "promo-create";
    const list = ZV.el("div", { id: "promo-list" });
    root.append(ZV.card(ZV.t("create"), [create]), ZV.card(ZV.t("promos"), [list]));
    return {
      update(s) {
        list.replaceChildren(ZV.table([
          { title: "code", cell: (r) => r.code, class: "name" },
          { title: "coins", cell: (r) => ZV.number(r.coins), class: "num" },
          { title: "state", cell: (r) => ZV.el("span", { class: r.active ? "dot on" : "dot off", text: ZV.t(r.active ? "active" : "disabled") }) },
          { title: "redeemed", cell: (r) => ZV.number(r.redeemed), class: "num redeemed" },
          { title: "created", cell: (r) => ZV.time(r.createdAt) },
          { title: "", cell: (r) => (r.active ? ZV.el("button", { class: "pill secondary", text: ZV.t("disable"),
              onclick: () => ZV.act("promo.disable", { code: r.code }).then(() => ZV.toast(ZV.t("done")), (e) => ZV.toast(e.message, true)) }) : "") },
        ], s.codes));
        list.querySelectorAll("tbody tr").forEach((tr, i) => { if (s.codes[i]) tr.dataset.code = s.codes[i].code; });
      },
    };
  },
});
