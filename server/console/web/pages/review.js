"use strict";
// Review: the scores and coin changes the server held, the chosen item's player beside them (the
// play the server recorded per game, the coin ledger), and the decision on it.
ZV.pages.push({
  name: "review",
  mount(root, ctx) {
    const scores = ZV.el("div", { id: "review-scores" });
    const coins = ZV.el("div", { id: "review-coins" });
    const detail = ZV.el("div", { id: "review-detail", class: "review-detail" });
    const scoresTitle = ZV.el("h2");
    const coinsTitle = ZV.el("h2");
    root.append(ZV.el("div", { class: "review-layout" }, [
      ZV.el("div", { class: "review-queue" }, [
        ZV.el("section", { class: "card" }, [scoresTitle, scores]),
        ZV.el("section", { class: "card" }, [coinsTitle, coins]),
      ]),
      detail,
    ]));

    // The chosen item, from the feed's parameters: its kind ("score" or "coin") and its number.
    const chosen = { kind: ctx.params.kind || "", id: Number(ctx.params.id || 0) };
    const choose = (kind, item) => ctx.setParams({ kind, id: String(item.id), uid: item.uid });
    // The decision's form is built once per chosen item, so a snapshot arriving while the operator
    // types a reason does not wipe it.
    let decisionFor = "";
    let decisionForm = null;

    const minutes = (ms) => {
      const total = Math.floor(Math.max(0, ms || 0) / 1000);
      return Math.floor(total / 60) + ":" + String(total % 60).padStart(2, "0");
    };
    // One held item as a line of the queue: who, what was written, when, and the button that picks
    // it. Lines rather than a table's columns, so a phone's width shows them whole.
    const line = (kind, item, value, detailText) => {
      const node = ZV.el("li", { class: "held-item", "data-item": kind + "-" + item.id }, [
        ZV.el("div", { class: "who" }, [
          ZV.el("div", { class: "name", text: ZV.nickname(item.nickname) }),
          ZV.el("div", { class: "uid muted", text: item.uid }),
        ]),
        ZV.el("div", { class: "what" }, [
          ZV.el("div", { class: "num value", text: value }),
          ZV.el("div", { class: "muted", text: detailText }),
        ]),
        ZV.el("button", { class: "pill secondary pick", type: "button", text: ZV.t("inspect"), onclick: () => choose(kind, item) }),
        ZV.el("div", { class: "when muted", text: ZV.t("heldAt") + " " + ZV.time(item.heldMs) }),
      ]);
      if (kind === chosen.kind && item.id === chosen.id) node.classList.add("selected");
      return node;
    };
    const lines = (kind, items, describe) => (items.length
      ? ZV.el("ul", { class: "held-list" }, items.map((item) => line(kind, item, ...describe(item))))
      : ZV.el("p", { class: "muted", text: ZV.t("noData") }));
    const cause = (c) => ZV.t("cause_" + c) === "cause_" + c ? c : ZV.t("cause_" + c);

    function decision(kind, item) {
      const reason = ZV.el("input", { name: "reason", type: "text", placeholder: ZV.t("reasonOptional") });
      const decide = (what, button) => async () => {
        for (const b of buttons) b.disabled = true;
        try {
          await ZV.act(kind === "score" ? "score.decide" : "coins.decide", { id: item.id, decision: what, reason: reason.value });
          ZV.toast(ZV.t(what === "release" ? "released" : "rejected"));
        } catch (e) {
          ZV.toast(e.message, true);
          for (const b of buttons) b.disabled = false;
        }
        button.blur();
      };
      const release = ZV.el("button", { class: "pill", type: "button", "data-decision": "release", text: ZV.t("release") });
      const reject = ZV.el("button", { class: "pill danger", type: "button", "data-decision": "reject", text: ZV.t("reject") });
      const buttons = [release, reject];
      release.addEventListener("click", decide("release", release));
      reject.addEventListener("click", decide("reject", reject));
      return ZV.el("div", { class: "form decision" }, [
        ZV.el("label", {}, [ZV.el("span", { text: ZV.t("reason") }), reason]), release, reject,
      ]);
    }

    function facts(rows) {
      return ZV.el("dl", { class: "facts" }, rows.flatMap(([label, value]) => [
        ZV.el("dt", { text: ZV.t(label) }), ZV.el("dd", { text: value }),
      ]));
    }

    function showDetail(s) {
      const list = chosen.kind === "score" ? s.scores : chosen.kind === "coin" ? s.coins : [];
      const item = list.find((x) => x.id === chosen.id);
      detail.classList.toggle("empty", !item);
      if (!item) {
        decisionFor = "";
        decisionForm = null;
        detail.replaceChildren(ZV.card(ZV.t("review"), [
          ZV.el("p", { class: "muted", text: ZV.t(chosen.kind ? "decided" : "pickItem") }),
        ]));
        return;
      }
      const key = chosen.kind + ":" + item.id;
      if (decisionFor !== key) {
        decisionFor = key;
        decisionForm = decision(chosen.kind, item);
      }
      const what = chosen.kind === "score"
        ? facts([["game", ZV.gameName(s.games, item.game)], ["score", ZV.number(item.score)],
                 ["allowed", ZV.number(item.allowed)], ["played", minutes(item.playedMs)],
                 ["contestDay", item.contestDay], ["heldAt", ZV.time(item.heldMs)]])
        : facts([["accepted", ZV.number(item.accepted)], ["written", ZV.number(item.written)],
                 ["allowedRaise", "+" + ZV.number(item.allowed)], ["heldAt", ZV.time(item.heldMs)]]);
      const p = s.player && s.player.uid === item.uid ? s.player : null;
      const closed = chosen.kind === "score" && !item.inRecord
        ? ZV.el("p", { class: "muted closed-day", text: ZV.t("dayClosed") }) : null;
      const sections = [ZV.card(ZV.nickname(item.nickname) + " · " + item.uid, [what, closed, decisionForm], "chosen")];
      if (p) {
        sections.push(ZV.card(ZV.t("playTime"), [
          ZV.el("p", { class: "muted", text: ZV.t("since") + " " + ZV.time(p.fromMs) }),
          ZV.el("div", { id: "review-play" }, [ZV.table([
            { title: "game", cell: (r) => ZV.gameName(s.games, r.game) },
            { title: "played", cell: (r) => minutes(r.playedMs), class: "num" },
            { title: "runs", cell: (r) => ZV.number(r.runs), class: "num" },
          ], p.play)]),
        ]));
        const account = p.coins ? facts([["accepted", ZV.number(p.coins.accepted)], ["when", ZV.time(p.coins.acceptedMs)],
                                          ["allowance", "+" + ZV.number(p.coins.allowance)]]) : null;
        sections.push(ZV.card(ZV.t("ledger"), [account, ZV.el("div", { id: "review-ledger" }, [ZV.table([
          { title: "when", cell: (r) => ZV.time(r.atMs), class: "nowrap" },
          { title: "old", cell: (r) => ZV.number(r.old), class: "num" },
          { title: "new", cell: (r) => ZV.number(r.new), class: "num" },
          { title: "cause", cell: (r) => cause(r.cause) },
        ], p.ledger)])]));
      }
      detail.replaceChildren(...sections);
    }

    return {
      update(s) {
        scoresTitle.textContent = ZV.t("heldScores") + " (" + ZV.number(s.scoresHeld) + ")";
        coinsTitle.textContent = ZV.t("heldCoins") + " (" + ZV.number(s.coinsHeld) + ")";
        scores.replaceChildren(lines("score", s.scores, (h) => [ZV.number(h.score), ZV.gameName(s.games, h.game)]));
        coins.replaceChildren(lines("coin", s.coins, (h) => [ZV.number(h.written), ZV.t("accepted") + " " + ZV.number(h.accepted)]));
        showDetail(s);
      },
    };
  },
});
