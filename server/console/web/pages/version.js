"use strict";
// Version gate: the lowest app build that may run.
ZV.pages.push({
  name: "version",
  mount(root) {
    const value = ZV.el("div", { class: "big gold", id: "version-value", text: "–" });
    const set = ZV.form([
      { name: "version", label: "minimumBuild", type: "number" },
      { name: "reason", label: "reason", optional: true },
    ], "set", (v) => ZV.act("version.set", v));
    root.append(ZV.card(ZV.t("minimumBuild"), [value, set]));
    return { update(s) { value.textContent = ZV.show(s.version); } };
  },
});
