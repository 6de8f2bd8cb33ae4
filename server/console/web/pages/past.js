"use strict";
// Past contests: the winners per day and game, and charts of players and scores per day.
ZV.pages.push({
  name: "past",
  mount(root) {
    const playersChart = ZV.el("div", { class: "chart" });
    const scoresChart = ZV.el("div", { class: "chart" });
    const days = ZV.el("div");
    root.append(
      ZV.el("div", { class: "tiles" }, [
        ZV.card(ZV.t("dailyPlayers"), [playersChart]),
        ZV.card(ZV.t("dailyScores"), [scoresChart]),
      ]),
      ZV.card(ZV.t("past"), [days]));
    return {
      update(s) {
        const daily = s.daily.slice().sort((a, b) => (a.date < b.date ? -1 : 1));
        const x = daily.map((d) => Date.parse(d.date + "T18:00:00Z") / 1000);
        ZV.chart(playersChart, [ZV.t("dailyPlayers")], x, [daily.map((d) => d.players)]);
        ZV.chart(scoresChart, [ZV.t("dailyScores")], x, [daily.map((d) => d.scores)]);
        const rows = [];
        for (const day of s.days) for (const w of day.winners) rows.push(Object.assign({ date: day.date }, w));
        days.replaceChildren(ZV.table([
          { title: "date", cell: (r) => r.date },
          { title: "game", cell: (r) => ZV.gameName(s.games, r.game) },
          { title: "winner", cell: (r) => ZV.nickname(r.nickname), class: "name" },
          { title: "score", cell: (r) => ZV.number(r.score), class: "num" },
        ], rows));
      },
    };
  },
});
