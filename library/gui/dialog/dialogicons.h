// The compiled-in pictures and icons that the common dialogs and pickers show,
// named once here.
#pragma once

namespace dialogicons {

// The leading colon makes Qt look a path up in the resources built into the program instead of on
// disk. A path must match its resource entry exactly; a mistyped one still compiles and shows only
// at run time.
constexpr char LogonPicture[] = ":images/login.jpg";
// A constexpr array at namespace scope has internal linkage, so many source files can include
// these definitions without clashing at link time.
constexpr char LogIn[] = ":icons/32x32/log_in.png";
constexpr char ServerClient[] = ":icons/32x32/server_client.png";
constexpr char PasswordField[] = ":icons/32x32/password_field.png";
constexpr char User[] = ":icons/32x32/user.png";
constexpr char UserAdd[] = ":icons/32x32/user_add.png";
constexpr char UserDelete[] = ":icons/32x32/user_delete.png";
constexpr char Users[] = ":icons/32x32/users.png";
constexpr char UsersAdd[] = ":icons/32x32/users_add.png";
constexpr char UsersEdit[] = ":icons/32x32/users_edit.png";
constexpr char UsersDelete[] = ":icons/32x32/users_delete.png";
constexpr char UsersRight[] = ":icons/32x32/users_right.png";
constexpr char UsersStar[] = ":icons/32x32/users_star.png";
// The 4 belongs to the file name: Users4Add is users4_add.png, while UsersAdd is users_add.png.
constexpr char Users4Add[] = ":icons/32x32/users4_add.png";
constexpr char Users4Delete[] = ":icons/32x32/users4_delete.png";
constexpr char Users4Right[] = ":icons/32x32/users4_right.png";
constexpr char Houses[] = ":icons/32x32/houses.png";
constexpr char ClockForward[] = ":icons/32x32/clock_forward.png";
constexpr char Home[] = ":icons/32x32/home.png";
constexpr char Folder[] = ":icons/32x32/folder.png";
constexpr char FolderRight[] = ":icons/32x32/folder_right.png";
constexpr char FoldersRight[] = ":icons/32x32/folders_right.png";
// Singular and plural differ by one letter here: DocumentEmpty names document_empty.png,
// DocumentsEmpty names documents_empty.png.
constexpr char DocumentEmpty[] = ":icons/32x32/document_empty.png";
constexpr char DocumentsEmpty[] = ":icons/32x32/documents_empty.png";
constexpr char DocumentEmptyAdd[] = ":icons/32x32/document_empty_add.png";
constexpr char DocumentsEmptyAdd[] = ":icons/32x32/documents_empty_add.png";
constexpr char DocumentEmptyDelete[] = ":icons/32x32/document_empty_delete.png";
constexpr char DocumentsEmptyDelete[] = ":icons/32x32/documents_empty_delete.png";

} // namespace dialogicons
