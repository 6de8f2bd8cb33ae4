"use strict";
// Today's contest: each game's top ten with nickname, score and presence, and the contest-wins board.
ZV.pages.push({
  name: "today",
  mount(root) {
    const boards = ZV.el("div", { class: "boards" });
    const wins = ZV.el("div");
    root.append(boards, ZV.card(ZV.t("wins"), [wins]));
    const columns = (games, scoreTitle) => [
      { title: "rank", cell: (r) => String(r.rank), class: "num" },
      { title: "nickname", cell: (r) => ZV.nickname(r.nickname), class: "name" },
      // A score held for review counts for nothing until an operator releases it.
      { title: scoreTitle, cell: (r) => (r.held ? ZV.el("span", {}, [
          ZV.el("a", { class: "badge", href: "#review", text: ZV.t("heldBadge") }), ZV.number(r.score)])
        : ZV.number(r.score)), class: "num" },
      { title: "presence", cell: (r) => ZV.presence(r, games) },
    ];
    const ranked = (rows) => rows.map((r, i) => Object.assign({ rank: i + 1 }, r));
    return {
      update(s) {
        boards.replaceChildren(...s.boards.map((b) => {
          const section = ZV.card(ZV.gameName(s.games, b.key), [ZV.table(columns(s.games, "score"), ranked(b.rows))]);
          section.dataset.game = b.key;
          return section;
        }));
        wins.replaceChildren(ZV.table(columns(s.games, "wins"), ranked(s.wins)));
      },
    };
  },
});
