/*
 * Builds a mailto link, escaping the subject and body byte by byte so that blanks and Turkish
 * letters survive in it.
 */
#include "app/settings/support_mail.h"

namespace zv::app {

std::string MyEscapeURL(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  // Unsigned, so that a byte above 0x7F still gives table indexes from 0 to 15 below: "ı" is C4 B1
  // and becomes "%C4%B1".
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '_' || c == '.' || c == '~';
    if (unreserved) escaped += static_cast<char>(c);
    else if (c == ' ') escaped += '+';
    else {
      escaped += '%';
      escaped += kHex[c >> 4];
      escaped += kHex[c & 0xF];
    }
  }
  std::string out;
  // A plus sign typed in the text is already "%2B" here, so each "+" left stands for a blank.
  for (char c : escaped) {
    if (c == '+') out += "%20";
    else out += c;
  }
  return out;
}

std::string supportMailUrl(std::string_view supportAddress, std::string_view emailField, bool turkish) {
  std::string subject = MyEscapeURL(turkish ? "Zorvana: Yardım ve Destek" : "Zorvana: Help and Support");
  if (!emailField.empty()) subject += MyEscapeURL(" - ") + MyEscapeURL(emailField);
  const std::string body = MyEscapeURL(turkish ? "Sorun nedir ?: " : "What is the problem ?: ");
  return "mailto:" + std::string(supportAddress) + "?subject=" + subject + "&body=" + body;
}

}  // namespace zv::app
