"use strict";
// What every page shares: building elements (texts always as text, never as markup), tables,
// charts, the live feed of a page, writes with the CSRF token, and the toast.
const ZV = (function () {
  const t = ZV_I18N.t;
  let csrf = "";

  // el("td", {class: "num", text: value}, [children]): text goes in as textContent only.
  function el(tag, props, children) {
    const node = document.createElement(tag);
    for (const [key, value] of Object.entries(props || {})) {
      if (value === undefined || value === null) continue;
      if (key === "text") node.textContent = String(value);
      else if (key === "class") node.className = value;
      else if (key.startsWith("on")) node.addEventListener(key.slice(2), value);
      else node.setAttribute(key, value);
    }
    for (const child of children || []) if (child) node.append(child);
    return node;
  }

  // A table from column descriptions {title, cell(row) -> text or Node, class}.
  function table(columns, rows) {
    const head = el("tr", {}, columns.map((c) => el("th", { text: t(c.title), class: c.class })));
    const body = rows.map((row) => el("tr", {}, columns.map((c) => {
      const value = c.cell(row);
      return value instanceof Node ? el("td", { class: c.class }, [value]) : el("td", { class: c.class, text: value });
    })));
    if (!rows.length) body.push(el("tr", {}, [el("td", { colspan: columns.length, class: "muted", text: t("noData") })]));
    return el("div", { class: "scroll" }, [el("table", {}, [el("thead", {}, [head]), el("tbody", {}, body)])]);
  }

  function card(title, children, extraClass) {
    return el("section", { class: "card " + (extraClass || "") }, [title ? el("h2", { text: title }) : null, ...children]);
  }

  function show(value) {
    if (value === undefined || value === null) return "–";
    return typeof value === "object" ? JSON.stringify(value) : String(value);
  }

  function number(value) {
    return typeof value === "number" ? value.toLocaleString(ZV_I18N.locale()) : show(value);
  }

  function time(ms) {
    if (typeof ms !== "number") return "–";
    return new Date(ms).toLocaleString(ZV_I18N.locale(), { timeZone: "UTC", hour12: false }) + " UTC";
  }

  function gameName(games, key) {
    const g = (games || []).find((x) => x.key === key);
    return g ? g[ZV_I18N.lang()] : key;
  }

  function nickname(value) { return typeof value === "string" && value ? value : t("zuvUser"); }

  function presence(row, games) {
    if (!row.online) return el("span", { class: "dot off", text: t("offline") });
    const g = (games || []).find((x) => x.presence === row.where);
    return el("span", { class: "dot on", text: g ? g[ZV_I18N.lang()] : t("inHub") });
  }

  // hh:mm:ss until endMs (the contest's 18:00 UTC close).
  function countdown(endMs) {
    const left = Math.max(0, Math.floor((endMs - Date.now()) / 1000));
    const pad = (n) => String(n).padStart(2, "0");
    return pad(Math.floor(left / 3600)) + ":" + pad(Math.floor(left / 60) % 60) + ":" + pad(left % 60);
  }

  // A line chart of series over x (seconds), across xRange [from, to] when given; redrawn whole,
  // sized to its box.
  function chart(box, labels, x, series, xRange) {
    box.replaceChildren();
    const colors = ["#F7C948", "#4CC9F0", "#3DDC97", "#FF5C7A", "#B9B5E0", "#9D8DF1", "#FF9F43", "#7BED9F", "#70A1FF"];
    const width = Math.max(260, box.clientWidth || 600);
    const opts = {
      width, height: 240,
      series: [{}, ...labels.map((label, i) => ({ label, stroke: colors[i % colors.length], width: 2 }))],
      axes: [{ stroke: "#B9B5E0", grid: { stroke: "#4A44A0" } }, { stroke: "#B9B5E0", grid: { stroke: "#4A44A0" } }],
      legend: { show: true },
      tzDate: (ts) => uPlot.tzDate(new Date(ts * 1000), "Etc/UTC"),  // times on the console are UTC
      scales: { y: { range: (u, min, max) => [0, Math.max(5, Math.ceil(max * 1.2))] } },
    };
    // One point alone would make the time axis span years: show a day either side of it.
    const range = xRange || (x.length === 1 ? [x[0] - 86400, x[0] + 86400] : null);
    if (range) opts.scales.x = { time: true, range: () => range };
    if (!x.length) {
      box.append(el("p", { class: "muted", text: t("noData") }));
      return;
    }
    new uPlot(opts, [x, ...series], box);
  }

  let toastTimer = 0;
  function toast(text, bad) {
    const box = document.getElementById("toast");
    box.textContent = text;
    box.className = "toast" + (bad ? " bad" : "");
    box.hidden = false;
    clearTimeout(toastTimer);
    toastTimer = setTimeout(() => { box.hidden = true; }, 2000);
  }

  // An operator action: JSON in, {value} out; refusals come back as a thrown Error with the text.
  async function act(name, body) {
    const res = await fetch("/console/api/" + name, {
      method: "POST", credentials: "same-origin",
      headers: { "Content-Type": "application/json", "X-CSRF-Token": csrf },
      body: JSON.stringify(body),
    });
    const reply = await res.json().catch(() => ({}));
    if (res.status === 401) location.replace("/console/login");
    if (!res.ok) throw new Error(ZV_I18N.error(reply.error || res.statusText));
    return reply.value;
  }

  // The live feed of one page: every snapshot the server sends, until closed.
  function live(page, params, onSnapshot) {
    const query = new URLSearchParams(params || {}).toString();
    const source = new EventSource("/console/api/stream/" + page + (query ? "?" + query : ""));
    source.addEventListener("snapshot", (event) => onSnapshot(JSON.parse(event.data)));
    source.addEventListener("signedOut", () => { source.close(); location.replace("/console/login"); });
    return () => source.close();
  }

  // A small form: fields {name, label, type}, a submit button, and what to do with the values.
  function form(fields, submitLabel, onSubmit) {
    const inputs = {};
    const rows = fields.map((f) => {
      const input = el("input", { name: f.name, type: f.type || "text", required: f.optional ? null : "" });
      inputs[f.name] = input;
      return el("label", {}, [el("span", { text: t(f.label) }), input]);
    });
    const button = el("button", { class: "pill", type: "submit", text: t(submitLabel) });
    const node = el("form", { class: "form" }, [...rows, button]);
    node.addEventListener("submit", async (event) => {
      event.preventDefault();
      const values = {};
      for (const f of fields) {
        const raw = inputs[f.name].value;
        values[f.name] = f.type === "number" ? Number(raw) : raw;
      }
      button.disabled = true;
      try {
        await onSubmit(values);
        node.reset();
        toast(t("done"));
      } catch (e) {
        toast(e.message, true);
      }
      button.disabled = false;
    });
    return node;
  }

  function hideToast() { document.getElementById("toast").hidden = true; }

  return {
    hideToast, el, table, card, show, number, time, gameName, nickname, presence, countdown, chart, toast, act, live, form, t,
    pages: [],
    setCsrf(value) { csrf = value; },
  };
})();
