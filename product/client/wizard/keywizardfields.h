// The names of the wizard fields that the key condition pages register and
// the key-grant wizards read: the only contract between a page and its wizard.
#pragma once

namespace keywizardfields {

// Document key permissions.
constexpr char PermissionViewDocumentContents[] = "permissionViewDocumentContents";
constexpr char PermissionUpdateDocument[] = "permissionUpdateDocument";
constexpr char PermissionCopyDocumentContentsFromClipboard[] = "permissionCopyDocumentContentsFromClipboard";
constexpr char PermissionCopyDocumentContentsToClipboard[] = "permissionCopyDocumentContentsToClipboard";
constexpr char PermissionExportDocumentContentsToTextFile[] = "permissionExportDocumentContentsToTextFile";
constexpr char PermissionExportDocumentContentsToPdfFile[] = "permissionExportDocumentContentsToPdfFile";
constexpr char PermissionPrintDocumentContents[] = "permissionPrintDocumentContents";
constexpr char PermissionSearchDocumentContents[] = "permissionSearchDocumentContents";

// Folder key permissions.
constexpr char PermissionViewFolderContents[] = "permissionViewFolderContents";
constexpr char PermissionSearchFolderContents[] = "permissionSearchFolderContents";

// Active status, months and weekdays.
constexpr char Active[] = "active";
constexpr const char *Months[] = {"january", "february", "march",     "april",   "may",      "june",
                                  "july",    "august",   "september", "october", "november", "december"};
constexpr const char *Weekdays[] = {"monday", "tuesday",  "wednesday", "thursday",
                                    "friday", "saturday", "sunday"};

// Active hours.
constexpr char RestrictedHours[] = "restrictedHours";
constexpr char FromTime[] = "fromTime";
constexpr char ToTime[] = "toTime";
constexpr char Region[] = "region";

// Session duration.
constexpr char RestrictedDuration[] = "restrictedDuration";
constexpr char DurationSpinBox[] = "durationSpinBox";
constexpr char DurationComboBox[] = "durationComboBox";

// Expiration date.
constexpr char ExpirationDateCalendar[] = "expirationDateCalendar";

// Passcode.
constexpr char NoPasscode[] = "noPasscode";
constexpr char Passcode[] = "passcode";
constexpr char PasscodeIsValid[] = "passcodeIsValid";

// Revision.
constexpr char RevisionDateTime[] = "revisionDateTime";
constexpr char RevisionSysStart[] = "revisionSysStart";
constexpr char CurrentRevision[] = "currentRevision";
constexpr char PreviousRevision[] = "previousRevision";

} // namespace keywizardfields
