// Small formats where a slip shows up to the player: the spin label, the support mail link, the
// stored timestamps and the account toasts.
#include <gtest/gtest.h>

#include "app/rewards/spin.h"
#include "app/settings/device_timestamp.h"
#include "app/settings/support_mail.h"
#include "app/shell/auth_messages.h"

namespace zv::app {
namespace {

TEST(SpinLabel, MinutesAndSecondsWithoutLeadingZero) {
  EXPECT_EQ(spinCooldownLabel(0.0), "1:1");
  EXPECT_EQ(spinCooldownLabel(0.5), "1:0");
  EXPECT_EQ(spinCooldownLabel(15.2), "0:45");
  EXPECT_EQ(spinCooldownLabel(59.5), "0:1");
  EXPECT_EQ(spinCooldownLabel(60.5), "0:0");
  EXPECT_EQ(spinCooldownLabel(61.0), "0:0");
  EXPECT_EQ(spinCooldownLabel(61.01), "") << "free again";
}

TEST(SupportMail, SubjectBodyAndEscaping) {
  EXPECT_EQ(supportMailUrl("help@zorvana.example", "", false),
            "mailto:help@zorvana.example?subject=Zorvana%3A%20Help%20and%20Support&body=What%20is%20the%20problem%20%3F%3A%20");
  EXPECT_EQ(supportMailUrl("help@zorvana.example", "ali@example.com", false),
            "mailto:help@zorvana.example?subject=Zorvana%3A%20Help%20and%20Support%20-%20ali%40example.com"
            "&body=What%20is%20the%20problem%20%3F%3A%20");
  // The dotless i of the Turkish subject is escaped as its two UTF-8 bytes, C4 B1.
  const std::string tr = supportMailUrl("help@zorvana.example", "", true);
  EXPECT_NE(tr.find("Yard%C4%B1m%20ve%20Destek"), std::string::npos) << tr;
  // In a mailto link a plus is a literal plus, so blanks have to be written as %20.
  EXPECT_EQ(tr.find('+'), std::string::npos);
  EXPECT_EQ(MyEscapeURL("a+b c"), "a%2Bb%20c") << "a typed plus stays a plus";
}

TEST(DeviceTimestamp, WritesTheDevicesDecimalMarkAndReadsEither) {
  EXPECT_EQ(formatTimestamp(1798048800.25, false), "1798048800.250");
  EXPECT_EQ(formatTimestamp(1798048800.25, true), "1798048800,250");
  EXPECT_DOUBLE_EQ(*parseTimestamp("1798048800,250"), 1798048800.25);
  EXPECT_DOUBLE_EQ(*parseTimestamp("1798048800.250"), 1798048800.25);
  // Besides empty and non-numeric text, this covers trailing letters after valid digits, a NaN,
  // and 1e999, which is too large for a double.
  for (const char* bad : {"", "12abc", "nan", "1e999", ","}) EXPECT_FALSE(parseTimestamp(bad)) << bad;
}

// The phrases are looked for in the English error message; the flag only chooses the language of
// the toast.
TEST(AccountToasts, FirstMatchingPhraseWins) {
  const char* inUse = "The email address is already in use by another account.";
  EXPECT_EQ(registrationErrorToast(inUse, false), "An account for this email already exists");
  EXPECT_TRUE(isEmailInUse(inUse));
  EXPECT_EQ(registrationErrorToast("The given password is invalid. [ Password should be at least 6 characters ]", true),
            "Şifre en az 6 karakterden oluşmalıdır");
  EXPECT_EQ(registrationErrorToast("The email address is badly formatted.", false), "Membership failed");
  // The same message gets a text of its own at sign-in, while registration above answers with its
  // general failure.
  EXPECT_EQ(signInErrorToast("The email address is badly formatted.", false), "You must enter your email correctly");
  EXPECT_EQ(signInErrorToast("Network error: the device is offline.", true), "İşlem yapılamadı. Tekrar deneyin");
  EXPECT_EQ(authErrorName("The password is invalid or the user does not have a password."), "WrongPassword");
}

}  // namespace
}  // namespace zv::app
