"use strict";
// Messages: send a push message to a topic, and the messages sent so far.
ZV.pages.push({
  name: "messages",
  mount(root) {
    const send = ZV.form([
      { name: "topic", label: "topic" },
      { name: "title", label: "title" },
      { name: "body", label: "body" },
    ], "send", (v) => ZV.act("message.send", v));
    const sent = ZV.el("div");
    root.append(ZV.card(ZV.t("send"), [send]), ZV.card(ZV.t("messages"), [sent]));
    return {
      update(s) {
        sent.replaceChildren(ZV.table([
          { title: "when", cell: (r) => ZV.time(r.at) },
          { title: "who", cell: (r) => r.actor },
          { title: "topic", cell: (r) => r.target },
          { title: "title", cell: (r) => ZV.show(r.after && r.after.title) },
          { title: "body", cell: (r) => ZV.show(r.after && r.after.body) },
          { title: "sentTo", cell: (r) => ZV.number(r.after && r.after.installations), class: "num" },
        ], s.sent));
      },
    };
  },
});
