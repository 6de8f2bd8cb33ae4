"use strict";
// The console's texts in English and Turkish. The language is the operator's choice, kept in the
// browser; it starts as the browser's own language.
const ZV_I18N = (function () {
  const texts = {
    en: {
      loginTitle: "Operators' console", email: "E-mail", password: "Password", signIn: "Sign in",
      signOut: "Sign out", networkError: "No connection to the server.",
      now: "Now", today: "Today's contest", past: "Past contests", players: "Players",
      promos: "Promo codes", messages: "Messages", version: "Version gate", audit: "Audit log",
      online: "Players online", perGame: "Players per game", lastHour: "The last hour",
      countdown: "The contest ends in", game: "Game", nickname: "Nickname", score: "Score",
      presence: "Presence", rank: "#", wins: "Contest wins", inHub: "in the hub", offline: "offline",
      date: "Date", winner: "Winner", dailyPlayers: "Players per day", dailyScores: "Scores uploaded per day",
      noData: "Nothing yet.", search: "Nickname, e-mail or id", find: "Find", uid: "Id", coins: "Coins",
      record: "Record", adjust: "Adjust coins", delta: "Change (+/−)", reason: "Reason", apply: "Apply",
      code: "Code", active: "Active", disabled: "Disabled", redeemed: "Redeemed", create: "Create",
      disable: "Disable", state: "State", topic: "Topic", title: "Title", body: "Text", send: "Send",
      sentTo: "Installations", minimumBuild: "Lowest build that may run", set: "Set", when: "When",
      who: "Who", what: "Action", target: "On", before: "Before", after: "After", done: "Done.",
      created: "Created", value: "Value", zuvUser: "ZUVuser", noPlayer: "No player found.",
      review: "Review", heldScores: "Held scores", heldCoins: "Held coin changes", player: "Player",
      allowed: "Play allows", played: "Play recorded", heldAt: "Held at", contestDay: "Contest day",
      accepted: "Last accepted", written: "Written", allowedRaise: "Rules allowed", allowance: "Rules allow now",
      inspect: "Review", release: "Release", reject: "Reject", released: "Released.", rejected: "Rejected.",
      reasonOptional: "optional", playTime: "Play per game", since: "Since", runs: "Runs", ledger: "Coin ledger",
      old: "Old", new: "New", cause: "Cause", pickItem: "Pick a held item to see its player's play and coin ledger.",
      decided: "This item is no longer held.", cause_player: "device", cause_referral: "referral",
      cause_promo: "promo code", cause_operator: "operator", cause_release: "released",
      heldBadge: "held",
      dayClosed: "No longer in the record: the contest close passed this score over and cleared it, so a release does not bring it back.",
    },
    tr: {
      loginTitle: "Operatör konsolu", email: "E-posta", password: "Şifre", signIn: "Giriş yap",
      signOut: "Çıkış yap", networkError: "Sunucuya bağlantı yok.",
      now: "Şimdi", today: "Bugünkü yarışma", past: "Geçmiş yarışmalar", players: "Oyuncular",
      promos: "Promosyon kodları", messages: "Mesajlar", version: "Sürüm kapısı", audit: "Denetim kaydı",
      online: "Çevrimiçi oyuncular", perGame: "Oyun başına oyuncu", lastHour: "Son bir saat",
      countdown: "Yarışmanın bitmesine kalan", game: "Oyun", nickname: "Takma ad", score: "Puan",
      presence: "Durum", rank: "#", wins: "Yarışma galibiyetleri", inHub: "menüde", offline: "çevrimdışı",
      date: "Tarih", winner: "Kazanan", dailyPlayers: "Günlük oyuncular", dailyScores: "Günlük yüklenen puanlar",
      noData: "Henüz bir şey yok.", search: "Takma ad, e-posta veya kimlik", find: "Bul", uid: "Kimlik",
      coins: "Coin", record: "Kayıt", adjust: "Coin düzelt", delta: "Değişim (+/−)", reason: "Gerekçe",
      apply: "Uygula", code: "Kod", active: "Etkin", disabled: "Devre dışı", redeemed: "Kullanım",
      create: "Oluştur", disable: "Devre dışı bırak", state: "Durum", topic: "Konu", title: "Başlık",
      body: "Metin", send: "Gönder", sentTo: "Cihaz", minimumBuild: "Çalışabilecek en düşük sürüm",
      set: "Kaydet", when: "Ne zaman", who: "Kim", what: "İşlem", target: "Hedef", before: "Önce",
      after: "Sonra", done: "Tamam.", created: "Oluşturuldu", value: "Değer", zuvUser: "ZUVuser", noPlayer: "Oyuncu bulunamadı.",
      review: "İnceleme", heldScores: "Bekletilen puanlar", heldCoins: "Bekletilen coin değişiklikleri",
      player: "Oyuncu", allowed: "Oyun süresinin izni", played: "Kayıtlı oyun süresi", heldAt: "Bekletildiği an",
      contestDay: "Yarışma günü", accepted: "Son kabul edilen", written: "Yazılan", allowedRaise: "Kuralların izni",
      allowance: "Kuralların şimdiki izni", inspect: "İncele", release: "Onayla", reject: "Reddet",
      released: "Onaylandı.", rejected: "Reddedildi.", reasonOptional: "isteğe bağlı", playTime: "Oyun başına süre",
      since: "Başlangıç", runs: "Oyun sayısı", ledger: "Coin defteri", old: "Eski", new: "Yeni", cause: "Neden",
      pickItem: "Oyuncunun oyun süresini ve coin defterini görmek için bekletilen bir öğe seçin.",
      decided: "Bu öğe artık bekletilmiyor.", cause_player: "cihaz", cause_referral: "davet",
      cause_promo: "promosyon kodu", cause_operator: "operatör", cause_release: "onaylandı",
      heldBadge: "bekletiliyor",
      dayClosed: "Artık kayıtta yok: yarışma kapanışı bu puanı saymadı ve sildi, onaylamak onu geri getirmez.",
    },
  };
  const errorsTr = {
    "Wrong e-mail or password.": "E-posta veya şifre yanlış.",
    "Too many attempts. Try again later.": "Çok fazla deneme. Daha sonra tekrar deneyin.",
    "Not signed in to the console.": "Konsola giriş yapılmamış.",
    "Held for review: release or reject the player's held coin change before adjusting their coins.":
      "İncelemede: coin düzeltmeden önce oyuncunun bekletilen coin değişikliğini onaylayın veya reddedin.",
  };
  let lang = localStorage.getItem("zv-console-lang") ||
             ((navigator.language || "en").toLowerCase().startsWith("tr") ? "tr" : "en");
  function t(key) { return (texts[lang] && texts[lang][key]) || texts.en[key] || key; }
  return {
    t,
    lang: () => lang,
    locale: () => (lang === "tr" ? "tr-TR" : "en-GB"),
    error: (text) => (lang === "tr" && errorsTr[text]) || text,
    toggle() {
      lang = lang === "tr" ? "en" : "tr";
      localStorage.setItem("zv-console-lang", lang);
    },
    set(value) {
      lang = value === "tr" ? "tr" : "en";
      localStorage.setItem("zv-console-lang", lang);
    },
    // Fixed texts of a page: every element with data-t gets its text; the toggle names the other language.
    apply(root) {
      document.documentElement.lang = lang;
      root.querySelectorAll("[data-t]").forEach((el) => { el.textContent = t(el.dataset.t); });
      const toggle = root.getElementById ? root.getElementById("lang") : null;
      if (toggle) toggle.textContent = lang === "tr" ? "EN" : "TR";
    },
  };
})();
