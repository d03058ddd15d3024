// The names of the wizard fields of the password change that more than one
// page reads; the class rules' fields are in PasswordRules.
#pragma once

namespace resetpasswordfields {

constexpr char UserName[] = "userName";
constexpr char CurrentPassword[] = "currentPassword";
constexpr char EnterNewPassword[] = "enterNewPassword";
constexpr char ConfirmNewPassword[] = "confirmNewPassword";

} // namespace resetpasswordfields
