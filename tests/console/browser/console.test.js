#!/usr/bin/env node
"use strict";
// The operators' console in a real browser: Debian's chromium, headless, driven by puppeteer-core
// against a zorvana-server of its own on loopback, with players acting through the server's REST
// surface as devices do. Exits 0 when every check holds, 1 on the first that fails, 77 (a skip)
// when node's packages or chromium are missing.
//
//   node console.test.js --server PATH --admin PATH [--screenshots DIR]
const { spawn, execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");

const SKIP = 77;
const XSS = "<img src=x onerror=alert(1)>";
const WAIT_MS = 15000;

function argument(name) {
  const i = process.argv.indexOf("--" + name);
  return i > 0 ? process.argv[i + 1] : undefined;
}

function findChromium() {
  const candidates = [process.env.CHROMIUM, "/usr/bin/chromium", "/usr/bin/chromium-browser"];
  for (const c of candidates) if (c && fs.existsSync(c)) return c;
  return undefined;
}

let puppeteer;
try {
  puppeteer = require("puppeteer-core");
} catch (e) {
  console.log("SKIP: puppeteer-core is not installed; scripts/test.sh installs it (npm ci in tests/console/browser)");
  process.exit(SKIP);
}
const chromium = findChromium();
if (!chromium) {
  console.log("SKIP: no chromium on this machine (scripts/install-deps.sh installs Debian's)");
  process.exit(SKIP);
}
const serverPath = argument("server");
const adminPath = argument("admin");
const screenshots = argument("screenshots");
if (!serverPath || !adminPath) {
  console.error("usage: console.test.js --server PATH --admin PATH [--screenshots DIR]");
  process.exit(2);
}

const work = fs.mkdtempSync(path.join(os.tmpdir(), "zv-console-"));
const backendDir = path.join(work, "backend");
let server;
let browser;

function check(condition, what) {
  if (!condition) throw new Error("check failed: " + what);
  console.log("ok - " + what);
}

function admin(args, input) {
  return execFileSync(adminPath, ["--backend-dir", backendDir, ...args], { input: input || "", stdio: ["pipe", "pipe", "pipe"] })
    .toString();
}

function startServer() {
  const config = path.join(work, "server.json");
  // The server judges what players write, as a shared one does; its points per minute of play are
  // a thousand times the games' own, so a moment in a game explains the scores the players below
  // upload, and a score with no play at all is still held.
  fs.writeFileSync(config, JSON.stringify({ minimumPasswordCost: true, consoleSampleMs: 250,
                                            plausibility: { enabled: true, scoreRateFactor: 1000 } }));
  return new Promise((resolve, reject) => {
    server = spawn(serverPath, ["--backend-dir", backendDir, "--plain", "--listen", "127.0.0.1:0", "--config", config],
                   { stdio: ["ignore", "ignore", "pipe"] });
    let log = "";
    const timer = setTimeout(() => reject(new Error("the server did not start: " + log)), WAIT_MS);
    server.stderr.on("data", (chunk) => {
      log += chunk.toString();
      const m = /started on 127\.0\.0\.1:(\d+)/.exec(log);
      if (m) {
        clearTimeout(timer);
        resolve(Number(m[1]));
      }
    });
    server.on("exit", (code) => reject(new Error("the server exited with " + code + ": " + log)));
  });
}

// A device's WebSocket link, signed in as the player.
async function link(port, email) {
  const WebSocket = require("ws");
  const ws = new WebSocket(`ws://127.0.0.1:${port}/link`);
  await new Promise((resolve, reject) => { ws.once("open", resolve); ws.once("error", reject); });
  let nextId = 1;
  const waiting = new Map();
  ws.on("message", (data) => {
    const reply = JSON.parse(data.toString());
    if (reply.id && waiting.has(reply.id)) {
      waiting.get(reply.id)(reply);
      waiting.delete(reply.id);
    }
  });
  const call = (request) => new Promise((resolve, reject) => {
    const id = nextId++;
    waiting.set(id, (reply) => (reply.ok ? resolve(reply.value) : reject(new Error(request.op + ": " + reply.error))));
    ws.send(JSON.stringify(Object.assign({ id }, request)));
  });
  const me = await call({ op: "auth.signIn", email, password: "secret1" });
  return { uid: me.uid, call, close: () => ws.close() };
}

// The player in each of these games (presence indexes) for a moment, then back on the hub: the
// play the server records, which its judgement of their scores goes by.
async function visitGames(port, email, presences) {
  const { uid, call, close } = await link(port, email);
  for (const presence of presences) {
    await call({ op: "db.set", path: "/users/" + uid + "/where", value: presence });
    await new Promise((r) => setTimeout(r, 150));
  }
  await call({ op: "db.set", path: "/users/" + uid + "/where", value: 0 });
  close();
}

// A device online over the link, as the app is: marked online with its on-disconnect removal, in
// a game (presence index), writing its scores over the WebSocket.
async function linkDevice(port, email, presence) {
  const { uid, call, close } = await link(port, email);
  const record = "/users/" + uid;
  await call({ op: "db.set", path: record + "/isOnline", value: 1 });
  await call({ op: "db.onDisconnect", path: record + "/isOnline", value: null });
  await call({ op: "db.set", path: record + "/where", value: presence });
  return {
    uid,
    scores: (children) => call({ op: "db.update", path: record,
                                 children: Object.fromEntries(Object.entries(children).map(([k, v]) => ["/" + k + "/", v])) }),
    close,
  };
}

// A device's calls, through the REST surface.
function device(base) {
  async function call(method, url, body, token) {
    const res = await fetch(base + url, {
      method, body: body === undefined ? undefined : JSON.stringify(body),
      headers: Object.assign({ "Content-Type": "application/json" }, token ? { Authorization: "Bearer " + token } : {}),
    });
    const text = await res.text();
    if (!res.ok) throw new Error(method + " " + url + ": " + res.status + " " + text);
    return JSON.parse(text);
  }
  return {
    async signUp(email) {
      return call("POST", "/auth/signUp", { email, password: "secret1" });
    },
    set(player, child, value) { return call("PUT", `/db/users/${player.uid}/${child}.json`, value, player.token); },
    update(player, children) { return call("PATCH", `/db/users/${player.uid}.json`, children, player.token); },
    read(player, child) { return call("GET", `/db/users/${player.uid}/${child}.json`, undefined, player.token); },
  };
}

async function open(page, name) {
  await page.evaluate((n) => { location.hash = "#" + n; }, name);
  await page.waitForFunction((n) => {
    const main = document.getElementById("main");
    return main && main.dataset.page === n && main.dataset.ready === "1";
  }, { timeout: WAIT_MS }, name);
}

async function fill(page, selector, value) {
  await page.$eval(selector, (el) => { el.value = ""; });
  await page.type(selector, String(value));
}

// Review: picks the held item of the list (#review-scores or #review-coins) whose player's row
// contains `text` (the first when none is given), and waits for its player's play beside it.
async function chooseHeld(page, list, text) {
  await page.waitForSelector(list + " [data-item]", { timeout: WAIT_MS });
  const rows = await page.$$(list + " [data-item]");
  for (const row of rows) {
    if (text && !(await row.evaluate((r, x) => r.textContent.includes(x), text))) continue;
    const item = await row.evaluate((r) => r.dataset.item);
    await (await row.$("button.pick")).click();
    await page.waitForFunction((i) => document.querySelector(`[data-item="${i}"].selected`) &&
                               document.getElementById("review-play"), { timeout: WAIT_MS }, item);
    return item;
  }
  throw new Error("no held item in " + list + " for " + text);
}

async function takeScreenshots(page, base) {
  fs.mkdirSync(screenshots, { recursive: true });
  const pages = ["now", "today", "past", "players", "promos", "messages", "version", "review", "audit"];
  for (const lang of ["en", "tr"]) {
    await page.evaluate((l) => localStorage.setItem("zv-console-lang", l), lang);
    await page.setViewport({ width: 1280, height: 860 });
    await page.goto(base + "/console/#now");
    for (const name of pages) {
      await open(page, name);
      if (name === "players") {
        await fill(page, "#player-search", "Ayla");
        await page.click("#player-search + button");
        await page.waitForSelector("a.uid", { timeout: WAIT_MS });
        await page.click("a.uid");
        await page.waitForSelector("#adjust-coins", { timeout: WAIT_MS });
      }
      if (name === "review") await chooseHeld(page, "#review-scores");
      await new Promise((r) => setTimeout(r, 300));  // the charts draw after the snapshot
      await page.screenshot({ path: path.join(screenshots, `console-${name}-${lang}.png`), fullPage: true });
    }
    await page.setViewport({ width: 390, height: 844, isMobile: true, deviceScaleFactor: 1 });
    for (const name of ["now", "today", "review"]) {
      await open(page, name);
      if (name === "review") await chooseHeld(page, "#review-scores");
      await new Promise((r) => setTimeout(r, 300));
      await page.screenshot({ path: path.join(screenshots, `console-${name}-${lang}-phone.png`) });
    }
  }
  // The sign-in page last: it is reached by signing out.
  await page.setViewport({ width: 1280, height: 860 });
  await page.click("#signout");
  await page.waitForFunction(() => location.pathname === "/console/login", { timeout: WAIT_MS });
  for (const lang of ["en", "tr"]) {
    await page.evaluate((l) => localStorage.setItem("zv-console-lang", l), lang);
    await page.reload();
    await page.waitForSelector("#email");
    await page.screenshot({ path: path.join(screenshots, `console-login-${lang}.png`) });
  }
  console.log("screenshots in " + screenshots);
}

async function main() {
  admin(["operator", "add", "op@example.com"], "opsecret1\n");
  const port = await startServer();
  const base = "http://127.0.0.1:" + port;
  const devices = device(base);

  // Players, as devices make them: a past contest with its winners, then today's scores.
  const ayla = await devices.signUp("ayla@example.com");
  const mert = await devices.signUp("mert@example.com");
  const mallory = await devices.signUp("mallory@example.com");
  await devices.set(ayla, "nickname", "Ayla");
  await devices.set(mert, "nickname", "Mert");
  // Each has been in the games they score in, so their scores are not held.
  await visitGames(port, "ayla@example.com", [3, 1, 7]);
  await visitGames(port, "mert@example.com", [3, 6]);
  await visitGames(port, "mallory@example.com", [5, 3]);
  // The app refuses such a nickname; an old client or an import may still have stored one.
  admin(["set", `/users/${mallory.uid}/nickname`, JSON.stringify(XSS)]);
  await devices.update(ayla, { hexa: 300, stacktheblocks: 90 });
  await devices.update(mallory, { roundball: 70 });
  admin(["close-contest"]);
  await devices.update(ayla, { hexa: 120, "720": 35 });
  await devices.update(mert, { hexa: 80, mergechain: 400 });
  await devices.update(mallory, { hexa: 60, roundball: 50 });

  // Two of them are online now: Mert in Zuro, Ayla in the hub.
  const mertOnline = await linkDevice(port, "mert@example.com", 3);
  const aylaOnline = await linkDevice(port, "ayla@example.com", 0);

  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  browser = await puppeteer.launch({
    executablePath: chromium, headless: true, args, userDataDir: path.join(work, "chromium-profile"),
  });
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 860 });
  const alerts = [];
  const faults = [];
  page.on("dialog", async (d) => {
    alerts.push(d.message());
    await d.dismiss();
  });
  page.on("pageerror", (e) => faults.push(String(e)));
  // The one refusal expected: the session check of a browser not signed in yet.
  page.on("response", (r) => {
    if (r.status() >= 400 && !(r.status() === 401 && r.url().endsWith("/console/api/session"))) faults.push(r.status() + " " + r.url());
  });
  page.on("console", (m) => { if (m.type() === "error" && !/status of 401/.test(m.text())) faults.push(m.text()); });

  // Signing in: the console sends a stranger to its sign-in page.
  await page.goto(base + "/console/");
  await page.waitForFunction(() => location.pathname === "/console/login", { timeout: WAIT_MS });
  await page.evaluate(() => localStorage.setItem("zv-console-lang", "en"));
  await page.type("#email", "op@example.com");
  await page.type("#password", "opsecret1");
  await Promise.all([page.waitForNavigation({ timeout: WAIT_MS }), page.click("button[type=submit]")]);
  await page.waitForFunction(() => document.getElementById("main") && document.getElementById("main").dataset.ready === "1",
                             { timeout: WAIT_MS });
  check(await page.$eval("#operator", (el) => el.textContent) === "op@example.com", "the operator is signed in");
  const cookies = await page.cookies();
  const session = cookies.find((c) => c.name === "zv_console");
  check(session && session.httpOnly && session.sameSite === "Strict", "the session cookie is HttpOnly and SameSite=Strict");
  check(await page.evaluate(() => document.cookie.indexOf("zv_console") < 0), "no script can read the session cookie");
  await page.waitForFunction(() => document.getElementById("online-count").textContent === "2", { timeout: WAIT_MS });
  check(true, "Now counts the two devices online");

  // A device's score arrives on Today's contest without a reload.
  await page.evaluate(() => { window.sameDocument = "still here"; });
  await open(page, "today");
  await mertOnline.scores({ hexa: 5555 });
  await page.waitForFunction(() => [...document.querySelectorAll("[data-game=hexa] td")]
    .some((td) => td.textContent.replace(/\D/g, "") === "5555"), { timeout: WAIT_MS });
  check(await page.evaluate(() => window.sameDocument) === "still here", "a device's score arrived on Today's contest without a reload");
  const mertRow = await page.$$eval("[data-game=hexa] tbody tr", (rows) => rows.map((r) => [...r.cells].map((c) => c.textContent))
    .find((cells) => cells[1] === "Mert"));
  check(mertRow && mertRow[3] === "Zuro", "the board shows where an online player is");

  // Markup in a nickname is shown as text and runs nothing.
  const shown = await page.$$eval("td.name", (tds, x) => tds.filter((td) => td.textContent === x).length, XSS);
  check(shown > 0, "the nickname with markup is shown as its text");
  check(await page.$$eval("main img", (imgs) => imgs.length) === 0, "the nickname made no element");
  await new Promise((r) => setTimeout(r, 500));
  check(alerts.length === 0, "the nickname ran no script");

  // The past contest's winners, under the day it closed.
  await open(page, "past");
  const winners = await page.$$eval("#main tbody tr", (rows) => rows.map((r) => [...r.cells].map((c) => c.textContent).join("|")));
  check(winners.some((w) => /\|Zuro\|Ayla\|300$/.test(w)), "Past contests lists the closed day's winner of each game");

  // A promo code made in the console, redeemed by a device, counted live.
  await open(page, "promos");
  await fill(page, "#promo-create input[name=code]", "WINTER50");
  await fill(page, "#promo-create input[name=coins]", 50);
  await page.click("#promo-create button[type=submit]");
  await page.waitForSelector("tr[data-code=WINTER50]", { timeout: WAIT_MS });
  await devices.set(ayla, "promocode", "WINTER50");
  await page.waitForFunction(() => {
    const cell = document.querySelector("tr[data-code=WINTER50] td.redeemed");
    return cell && cell.textContent === "1";
  }, { timeout: WAIT_MS });
  check(await devices.read(ayla, "coin") === 50, "the device redeemed the console's promo code");
  check(true, "the redemption count rose on the page by itself");

  // Coins adjusted with a reason, found in the audit log.
  await open(page, "players");
  await fill(page, "#player-search", "mert@example.com");
  await page.click("#player-search + button");
  await page.waitForSelector("a.uid", { timeout: WAIT_MS });
  await page.click("a.uid");
  await page.waitForSelector("#adjust-coins", { timeout: WAIT_MS });
  await fill(page, "#adjust-coins input[name=delta]", 25);
  await fill(page, "#adjust-coins input[name=reason]", "lost prize");
  await page.click("#adjust-coins button[type=submit]");
  await page.waitForFunction(() => {
    const coins = document.getElementById("player-coins");
    return coins && coins.textContent === "25";
  }, { timeout: WAIT_MS });
  check(await devices.read(mert, "coin") === 25, "the player's balance moved by the adjustment");
  await open(page, "audit");
  const entry = await page.$$eval("#audit-list tbody tr", (rows, uid) => rows.map((r) => [...r.cells].map((c) => c.textContent))
    .find((cells) => cells[2] === "coins.adjust" && cells[3].includes(uid)), mert.uid);
  check(entry && entry[1] === "op@example.com" && entry[4] === "–" && entry[5] === "25" && entry[6] === "lost prize",
        "the audit log names who adjusted the coins, the value before and after, and the reason");

  // A score and a balance written with curl and no play behind them are held; the operator looks
  // at the player beside each, rejects the score with a reason by clicking, and the decision is in
  // the audit log. Mallory's held score stays in the queue, and her nickname stays text there.
  const hile = await devices.signUp("hile@example.com");
  await devices.set(hile, "nickname", "Hile");
  await devices.set(hile, "hexa", 99999);
  await devices.set(hile, "coin", 300);
  await devices.set(hile, "coin", 1000000);
  await devices.set(mallory, "ShootyClocks", 19999);
  await open(page, "review");
  await page.waitForFunction(() => document.querySelectorAll("#review-scores [data-item]").length === 2 &&
                             document.querySelectorAll("#review-coins [data-item]").length === 1, { timeout: WAIT_MS });
  check(await page.$$eval("#review-scores .name", (names, x) => names.some((n) => n.textContent === x), XSS) &&
        await page.$$eval("main img", (imgs) => imgs.length) === 0, "the review queue shows a nickname with markup as text");
  await chooseHeld(page, "#review-coins", "Hile");
  const ledger = await page.$$eval("#review-ledger tbody tr", (rows) => rows.map((r) => [...r.cells].map((c) => c.textContent)));
  check(ledger.length === 1 && ledger[0][2] === "300", "the held balance's player has their accepted balance in the ledger beside it");
  const chosen = await chooseHeld(page, "#review-scores", "Hile");
  check(await page.$eval("#review-play", (el) => el.textContent.includes("Nothing yet.")), "no play was recorded for the held score");
  await fill(page, "#review-detail input[name=reason]", "no play behind it");
  await page.click("#review-detail button[data-decision=reject]");
  await page.waitForFunction((i) => !document.querySelector(`[data-item="${i}"]`) &&
                             document.querySelectorAll("#review-scores [data-item]").length === 1,
                             { timeout: WAIT_MS }, chosen);
  check(true, "the rejected score left the queue without a reload");
  check(await devices.read(hile, "hexa") === null, "the rejected score is gone from the player's record");
  await open(page, "audit");
  const decided = await page.$$eval("#audit-list tbody tr", (rows, uid) => rows.map((r) => [...r.cells].map((c) => c.textContent))
    .find((cells) => cells[2] === "score.reject" && cells[3].includes(uid)), hile.uid);
  check(decided && decided[1] === "op@example.com" && decided[6] === "no play behind it",
        "the audit log names who rejected the score and why");

  // Turkish at the switch, in place; and a phone's width needs no sideways scrolling.
  await open(page, "today");
  await page.click("#lang");
  await page.waitForFunction(() => [...document.querySelectorAll("nav a")].some((a) => a.textContent === "Bugünkü yarışma") &&
                             document.getElementById("main").dataset.ready === "1", { timeout: WAIT_MS });
  check(await page.evaluate(() => window.sameDocument) === "still here", "the language switches to Turkish without a reload");
  await page.click("#lang");
  await page.setViewport({ width: 390, height: 844, isMobile: true });
  for (const name of ["now", "today", "players", "review", "audit"]) {
    await open(page, name);
    const wide = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
    check(wide <= 0, `${name} fits a phone's width (${wide} px over)`);
  }
  await page.setViewport({ width: 1280, height: 860 });

  check(faults.length === 0, "no script error and no refused resource: " + faults.join(" | "));
  if (screenshots) await takeScreenshots(page, base);
  mertOnline.close();
  aylaOnline.close();
  check(alerts.length === 0, "nothing on any page ran the nickname's script");
}

main().then(() => 0, (e) => {
  console.error(e && e.stack ? e.stack : String(e));
  return 1;
}).then(async (status) => {
  if (browser) await browser.close().catch(() => {});
  if (server) server.kill("SIGTERM");
  await new Promise((r) => setTimeout(r, 300));
  fs.rmSync(work, { recursive: true, force: true });
  process.exit(status);
});
