"use strict";
// Players: search by nickname, e-mail or id; a player's record; adjusting coins with a reason.
ZV.pages.push({
  name: "players",
  mount(root, ctx) {
    // Times the backend keeps (milliseconds since 1970) read better as dates.
    const shown = (field, value) => (field === "createdAt" || field === "songorulme" ? ZV.time(value) : ZV.show(value));
    const input = ZV.el("input", { id: "player-search", type: "search", placeholder: ZV.t("search"),
                                   value: ctx.params.q || "" });
    const search = ZV.el("form", { class: "form inline" }, [input, ZV.el("button", { class: "pill", type: "submit", text: ZV.t("find") })]);
    search.addEventListener("submit", (event) => {
      event.preventDefault();
      ctx.setParams({ q: input.value.trim() });
    });
    const results = ZV.el("div");
    const record = ZV.el("div", { id: "player-record" });
    root.append(ZV.card(ZV.t("players"), [search, results]), record);
    return {
      update(s) {
        results.replaceChildren(ZV.table([
          { title: "nickname", cell: (r) => ZV.nickname(r.nickname), class: "name" },
          { title: "email", cell: (r) => r.email || "–" },
          { title: "uid", cell: (r) => ZV.el("a", { href: "#players", text: r.uid, class: "uid",
                                                  onclick: (e) => { e.preventDefault(); ctx.setParams({ q: ctx.params.q || "", uid: r.uid }); } }) },
          { title: "coins", cell: (r) => ZV.number(r.coin), class: "num" },
        ], s.results));
        if (!s.player) {
          record.replaceChildren();
          return;
        }
        const p = s.player;
        const fields = Object.entries(p.record || {}).sort((a, b) => (a[0] < b[0] ? -1 : 1));
        const adjust = ZV.form([
          { name: "delta", label: "delta", type: "number" },
          { name: "reason", label: "reason" },
        ], "apply", (v) => ZV.act("coins.adjust", { uid: p.uid, delta: v.delta, reason: v.reason }));
        adjust.id = "adjust-coins";
        record.replaceChildren(
          ZV.card(ZV.nickname(p.record && p.record.nickname) + " · " + p.uid, [
            ZV.el("p", { class: "muted", text: p.email || "" }),
            ZV.el("div", { class: "big gold", id: "player-coins", text: ZV.number(p.record && p.record.coin) }),
            ZV.table([{ title: "record", cell: (r) => r[0] }, { title: "value", cell: (r) => shown(r[0], r[1]) }], fields),
          ]),
          ZV.card(ZV.t("adjust"), [adjust]));
      },
    };
  },
});
