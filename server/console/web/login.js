"use strict";
(function () {
  const form = document.getElementById("login");
  const error = document.getElementById("error");
  ZV_I18N.apply(document);
  document.getElementById("lang").addEventListener("click", () => {
    ZV_I18N.toggle();
    ZV_I18N.apply(document);
  });
  form.addEventListener("submit", async (event) => {
    event.preventDefault();
    error.hidden = true;
    const body = JSON.stringify({
      email: document.getElementById("email").value,
      password: document.getElementById("password").value,
    });
    try {
      const res = await fetch("/console/login", {
        method: "POST", credentials: "same-origin",
        headers: { "Content-Type": "application/json" }, body,
      });
      if (res.ok) {
        location.replace("/console/#now");
        return;
      }
      const reply = await res.json().catch(() => ({}));
      error.textContent = ZV_I18N.error(reply.error || res.statusText);
    } catch (e) {
      error.textContent = ZV_I18N.t("networkError");
    }
    error.hidden = false;
  });
})();
