"use strict";
// Now: players online, players per game over the last hour, and the countdown to 18:00 UTC.
ZV.pages.push({
  name: "now",
  mount(root) {
    const online = ZV.el("div", { class: "big", id: "online-count", text: "–" });
    const countdown = ZV.el("div", { class: "big gold", id: "countdown", text: "–" });
    const perGame = ZV.el("div");
    const chartBox = ZV.el("div", { class: "chart" });
    root.append(
      ZV.el("div", { class: "tiles" }, [
        ZV.card(ZV.t("online"), [online]),
        ZV.card(ZV.t("countdown"), [countdown]),
      ]),
      ZV.card(ZV.t("perGame"), [perGame]),
      ZV.card(ZV.t("lastHour"), [chartBox]));
    let endMs = 0;
    const timer = setInterval(() => { if (endMs && root.isConnected) countdown.textContent = ZV.countdown(endMs); }, 1000);
    return {
      update(s) {
        endMs = s.contestEndsMs;
        countdown.textContent = ZV.countdown(endMs);
        online.textContent = ZV.number(s.online);
        perGame.replaceChildren(ZV.table(
          [{ title: "game", cell: (r) => r.name }, { title: "online", cell: (r) => ZV.number(r.count), class: "num" }],
          s.games.map((g, i) => ({ name: g[ZV_I18N.lang()], count: s.perGame[i] }))));
        const x = s.history.map((h) => h.t / 1000);
        const series = [s.history.map((h) => h.online), ...s.games.map((g, i) => s.history.map((h) => h.games[i]))];
        const now = Date.now() / 1000;
        ZV.chart(chartBox, [ZV.t("online"), ...s.games.map((g) => g[ZV_I18N.lang()])], x, series, [now - 3600, now]);
        if (!root.isConnected) clearInterval(timer);
      },
    };
  },
});
