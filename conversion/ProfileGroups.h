// The five groups that carry one conversion profile (white balance, size,
// rotation, output format, file name), shared by the conversion settings
// dialog (one set per tab) and the per-file dialog. Every control bears a
// composed name ("RadioButton" + t + "W" + k, "Edit" + t + "WBR", ...) and
// is looked up by that name when values move to and from the controls.
#pragma once

#include "settings/RegUnit.h"

#include <QString>
#include <optional>

class QLineEdit;
class QWidget;

// Creates the groups of tab digit t in parent; left is the x of the
// white-balance group (the other columns follow at fixed offsets). The
// white-balance buttons of t call UpdateManualFactorControls whenever one
// becomes selected.
void BuildProfileGroups(QWidget *parent, int t, int left);

// The composed name of a control, e.g. ComposedName("RadioButton", 2, "W", 5).
QString ComposedName(const char *prefix, int t, const char *suffix, int index = -1);

// Enables the three factor edits and labels of t when "値指定" (W5) is
// selected, disables them otherwise.
void UpdateManualFactorControls(QWidget *root, int t);

// Disables the white-balance, size and rotation groups of t while "DNG" is
// the selected output format (none of them applies to a DNG file), unless
// the output-format group is hidden (the preview, which always develops).
void UpdateFormatDependentControls(QWidget *root, int t);

// Fills the groups of t from profile, field by field (ProfileFields.h): the
// button of each choice, the factors as two-decimal text and, when
// withFname, the file-name edit; the white-balance button then gets the
// keyboard focus when focusWhiteBalance. A value outside its choices has no
// button: its group keeps its selection.
void ShowProfile(QWidget *root, int t, const UDefSub &profile, bool focusWhiteBalance, bool withFname);

// A factor edit in use whose text is not a number, with the message that
// names it.
struct FactorFault {
    QLineEdit *edit;
    QString message;
};
// The first factor edit of t (R, G, B) that is enabled and does not hold a
// number; place ("高画質") names the tab in the message, or nothing when empty.
std::optional<FactorFault> FindFactorFault(QWidget *root, int t, const QString &place = {});
// Shows the fault in the error box, the edit focused with its text selected
// (its tab made current by the caller beforehand).
void ShowFactorFault(const FactorFault &fault);

// Copies the groups of t into profile, field by field in order. A disabled
// factor edit (another white balance chosen, or DNG output) whose text is not
// a number keeps the profile's factor; an enabled one throws ConvertError
// "'%s' は浮動小数点数ではありません" (callers check with FindFactorFault first).
void TakeProfile(QWidget *root, int t, UDefSub &profile, bool withFname);
