"use strict";
// Audit log: every operator action with who, when, what, and the value before and after.
ZV.pages.push({
  name: "audit",
  mount(root) {
    const list = ZV.el("div", { id: "audit-list" });
    root.append(ZV.card(ZV.t("audit"), [list]));
    return {
      update(s) {
        list.replaceChildren(ZV.table([
          { title: "when", cell: (r) => ZV.time(r.at), class: "nowrap" },
          { title: "who", cell: (r) => r.actor, class: "nowrap" },
          { title: "what", cell: (r) => r.action, class: "action nowrap" },
          { title: "target", cell: (r) => r.target, class: "uid" },
          { title: "before", cell: (r) => ZV.show(r.before), class: "uid" },
          { title: "after", cell: (r) => ZV.show(r.after), class: "uid" },
          { title: "reason", cell: (r) => r.reason || "–" },
        ], s.entries));
      },
    };
  },
});
