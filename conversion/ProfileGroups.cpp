/*
 * Builds and fills the five profile groups of one tab digit t. Every control is named by
 * ComposedName and found again by that name, so BuildProfileGroups, ShowProfile, TakeProfile and
 * the Update functions share no pointers, only the names and kProfileFields. ShowProfile fills the
 * controls from a UDefSub, and selecting a button there fires the toggled handlers connected in
 * BuildProfileGroups. TakeProfile reads the controls back in field order. Callers run
 * FindFactorFault, and ShowFactorFault for any fault it finds, before TakeProfile, since
 * TakeProfile throws on an enabled edit whose text is not a number.
 */
#include "conversion/ProfileGroups.h"

#include "conversion/ConversionRules.h"
#include "base/Errors.h"
#include "base/MessageBox.h"
#include "base/OutputSizes.h"
#include "settings/ProfileFields.h"
#include "settings/RegUnitFactors.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// A caption or message marked below, in the interface language.
QString shown(const char *text)
{
    // The context must match the one in each QT_TRANSLATE_NOOP, or the marked text comes back
    // untranslated.
    return QCoreApplication::translate("ProfileGroups", text);
}

// The captions of the choices, k = 0 ..: translated where shown.
constexpr const char *kWhiteBalanceCaptions[6] = {
    QT_TRANSLATE_NOOP("ProfileGroups", "自動"),   QT_TRANSLATE_NOOP("ProfileGroups", "日光 / ﾌﾗｯｼｭ"),
    QT_TRANSLATE_NOOP("ProfileGroups", "白熱灯"), QT_TRANSLATE_NOOP("ProfileGroups", "蛍光燈"),
    QT_TRANSLATE_NOOP("ProfileGroups", "無調整"), QT_TRANSLATE_NOOP("ProfileGroups", "値指定")};
constexpr const char *kRotateCaptions[4] = {
    QT_TRANSLATE_NOOP("ProfileGroups", "そのまま"), QT_TRANSLATE_NOOP("ProfileGroups", "左に90度"),
    QT_TRANSLATE_NOOP("ProfileGroups", "180度"), QT_TRANSLATE_NOOP("ProfileGroups", "右に90度")};
// "BMP" and "DNG" carry no translation mark; shown() returns them unchanged when no translation
// exists.
constexpr const char *kOutputCaptions[kOutputModes] = {
    "BMP", QT_TRANSLATE_NOOP("ProfileGroups", "JPEG(高画質)"), QT_TRANSLATE_NOOP("ProfileGroups", "JPEG(標準)"),
    QT_TRANSLATE_NOOP("ProfileGroups", "JPEG(ｽﾅｯﾌﾟ)"), "DNG"};

// An edit out of use keeps the stored factor when its text is no number.
double factorFrom(const QLineEdit *edit, double stored)
{
    // Only a disabled edit with a bad text keeps the stored value; an enabled one, or a disabled
    // one holding a number, is parsed and may throw.
    if (!edit->isEnabled() && !FactorFromText(edit->text())) return stored;
    return FactorFromTextOrThrow(edit->text());
}

QGroupBox *group(QWidget *parent, int t, const char *suffix, const QString &caption, QRect geometry)
{
    auto *box = new QGroupBox(caption, parent);
    box->setObjectName(ComposedName("GroupBox", t, suffix));
    box->setGeometry(geometry);
    return box;
}

QRadioButton *radio(QGroupBox *box, int t, const char *suffix, int k, const QString &caption, int width)
{
    auto *button = new QRadioButton(caption, box);
    button->setObjectName(ComposedName("RadioButton", t, suffix, k));
    // Buttons stack 16 pixels apart from y = 18, so button k = 5 sits at y = 98; the width leaves
    // 8 pixels on each side.
    button->setGeometry(8, 18 + 16 * k, width - 16, 16);
    return button;
}

QRadioButton *findRadio(QWidget *root, int t, const char *suffix, int k)
{
    return root->findChild<QRadioButton *>(ComposedName("RadioButton", t, suffix, k));
}

QLineEdit *findEdit(QWidget *root, int t, const char *suffix)
{
    return root->findChild<QLineEdit *>(ComposedName("Edit", t, suffix));
}

// The selected button k of the field's group; 0 when none.
int selectedChoice(QWidget *root, int t, const ProfileField &field)
{
    int choice = 0;
    for (int k = 0; k < field.choices; ++k)
        if (QRadioButton *button = findRadio(root, t, field.control, k); button && button->isChecked()) choice = k;
    return choice;
}

// The button that shows the field's value; null for a value outside the
// choices.
QRadioButton *buttonShowing(QWidget *root, int t, const ProfileField &field, int32_t value)
{
    // ChoiceShowing maps the stored value to a button index; an index outside 0..choices-1 gives
    // no button.
    const int k = ChoiceShowing(field, value);
    return k >= 0 && k < field.choices ? findRadio(root, t, field.control, k) : nullptr;
}

} // namespace

QString ComposedName(const char *prefix, int t, const char *suffix, int index)
{
    // For example ("RadioButton", 2, "W", 5) gives "RadioButton2W5", and the default index of -1
    // adds no number.
    QString name = QLatin1String(prefix) + QString::number(t) + QLatin1String(suffix);
    if (index >= 0) name += QString::number(index);
    return name;
}

void BuildProfileGroups(QWidget *parent, int t, int left)
{
    // White balance, in tab order: six buttons, then the three factor rows.
    QGroupBox *wb = group(parent, t, "WB", shown(QT_TRANSLATE_NOOP("ProfileGroups", "ﾎﾜｲﾄﾊﾞﾗﾝｽの調整(&W)")),
                          QRect(left, 8, 129, 209));
    for (int k = 0; k < 6; ++k) {
        QRadioButton *button = radio(wb, t, "W", k, shown(kWhiteBalanceCaptions[k]), 129);
        QObject::connect(button, &QRadioButton::toggled, parent, [parent, t](bool checked) {
            // Searches from the top-level window, since the factor edits of t may lie in another
            // widget than parent.
            if (checked) UpdateManualFactorControls(parent->window(), t);
        });
    }
    // The three factor rows sit at y = 122, 148 and 174, under the six buttons, which end at y =
    // 114.
    int y = 122;
    for (const ProfileField &f : kProfileFields) {
        if (!f.factor) continue;
        auto *label = new QLabel(QLatin1String(f.letter) + QLatin1Char(':'), wb);
        label->setObjectName(ComposedName("Label", t, f.control));
        label->setGeometry(32, y + 3, 20, 14);
        auto *edit = new QLineEdit(wb);
        edit->setObjectName(ComposedName("Edit", t, f.control));
        edit->setGeometry(56, y, 41, 20);
        label->setBuddy(edit);
        // Disabled at first, to match W0 being checked below; only W5 enables them.
        label->setEnabled(false);
        edit->setEnabled(false);
        y += 26;
    }
    // Checked after the edits exist, so the toggled handler finds and disables them.
    findRadio(wb, t, "W", 0)->setChecked(true);

    // The middle column starts 7 pixels after the 129-wide white-balance group, and the right
    // column 7 pixels after the 105-wide middle column.
    const int middle = left + 136;
    const int right = left + 248;
    QGroupBox *size =
        group(parent, t, "Size", shown(QT_TRANSLATE_NOOP("ProfileGroups", "画像ｻｲｽﾞ(&S)")), QRect(middle, 8, 105, 89));
    for (int k = 0; k < 4; ++k)
        radio(size, t, "S", k, QStringLiteral("%1 × %2").arg(kOutputSizes[k].width).arg(kOutputSizes[k].height), 105);

    QGroupBox *rotate =
        group(parent, t, "Rotate", shown(QT_TRANSLATE_NOOP("ProfileGroups", "回転(&R)")), QRect(middle, 104, 105, 97));
    for (int k = 0; k < 4; ++k) radio(rotate, t, "R", k, shown(kRotateCaptions[k]), 105);
    findRadio(rotate, t, "R", 0)->setChecked(true);

    // Five formats: the group is one button taller than the other columns'
    // first groups, and the file-name group sits that much lower.
    QGroupBox *out =
        group(parent, t, "Out", shown(QT_TRANSLATE_NOOP("ProfileGroups", "出力ﾌｧｲﾙ形式(&O)")), QRect(right, 8, 113, 105));
    for (int k = 0; k < kOutputModes; ++k) {
        QRadioButton *button = radio(out, t, "O", k, shown(kOutputCaptions[k]), 113);
        QObject::connect(button, &QRadioButton::toggled, parent, [parent, t](bool checked) {
            if (checked) UpdateFormatDependentControls(parent->window(), t);
        });
    }
    // Selecting BMP runs UpdateFormatDependentControls, so the other groups start enabled.
    findRadio(out, t, "O", 0)->setChecked(true);

    QGroupBox *name = group(parent, t, "Fname", shown(QT_TRANSLATE_NOOP("ProfileGroups", "変換先ﾌｧｲﾙ名(&F)")),
                            QRect(right, 120, 113, 49));
    auto *fname = new QLineEdit(name);
    fname->setObjectName(ComposedName("Edit", t, "Fname"));
    fname->setGeometry(8, 20, 97, 20);
}

void UpdateManualFactorControls(QWidget *root, int t)
{
    // W5 is "値指定"; with no such button the factor controls are disabled.
    QRadioButton *manual = findRadio(root, t, "W", 5);
    const bool enabled = manual && manual->isChecked();
    for (const ProfileField &f : kProfileFields) {
        if (!f.factor) continue;
        // findChild searches recursively, so root may be the whole dialog that holds several tabs.
        if (QWidget *edit = findEdit(root, t, f.control)) edit->setEnabled(enabled);
        if (QWidget *label = root->findChild<QLabel *>(ComposedName("Label", t, f.control))) label->setEnabled(enabled);
    }
}

void UpdateFormatDependentControls(QWidget *root, int t)
{
    const QRadioButton *dng = findRadio(root, t, "O", kOutputModeDng);
    const QWidget *out = root->findChild<QWidget *>(ComposedName("GroupBox", t, "Out"));
    // isHidden is true only for an explicitly hidden group, which is how the preview keeps DNG
    // from disabling anything.
    const bool raw = dng && dng->isChecked() && out && !out->isHidden();
    for (const char *suffix : {"WB", "Size", "Rotate"})
        if (QWidget *box = root->findChild<QWidget *>(ComposedName("GroupBox", t, suffix))) box->setEnabled(!raw);
}

void ShowProfile(QWidget *root, int t, const UDefSub &profile, bool focusWhiteBalance, bool withFname)
{
    QRadioButton *whiteBalance = nullptr;
    for (const ProfileField &f : kProfileFields) {
        // Each field is either a choice (number), a factor or a text, reached through pointers to
        // members of UDefSub.
        if (f.number) {
            // Selecting runs the group's handlers; a value without a button
            // leaves the group's selection as it is.
            QRadioButton *button = buttonShowing(root, t, f, profile.*f.number);
            // Checking fires the toggled handlers, so the factor edits and the format-dependent
            // groups follow each value as it is set.
            if (button) button->setChecked(true);
            if (f.number == &UDefSub::WhiteBalance) whiteBalance = button;
        } else if (QLineEdit *edit = findEdit(root, t, f.control)) {
            if (f.factor)
                edit->setText(FactorToText(profile.*f.factor));
            else if (withFname)
                edit->setText(profile.*f.text);
        }
    }
    // Runs once more after every field is set, in case no output button changed and no handler
    // ran.
    UpdateFormatDependentControls(root, t);
    // A radio button that receives the focus becomes selected; the focus is
    // given once the output format has settled whether the group is enabled.
    if (whiteBalance && focusWhiteBalance) whiteBalance->setFocus();
}

void TakeProfile(QWidget *root, int t, UDefSub &profile, bool withFname)
{
    for (const ProfileField &f : kProfileFields) {
        if (f.number) {
            // A group with nothing selected is taken as choice 0, which ChoiceValue then turns
            // into a stored value.
            profile.*f.number = ChoiceValue(f, selectedChoice(root, t, f));
        } else if (QLineEdit *edit = findEdit(root, t, f.control)) {
            if (f.factor)
                profile.*f.factor = factorFrom(edit, profile.*f.factor);
            else if (withFname)
                profile.*f.text = edit->text();
        }
    }
}

std::optional<FactorFault> FindFactorFault(QWidget *root, int t, const QString &place)
{
    for (const ProfileField &f : kProfileFields) {
        QLineEdit *edit = f.factor ? findEdit(root, t, f.control) : nullptr;
        // Disabled edits are skipped, matching TakeProfile, which keeps the stored factor for them
        // instead of throwing.
        if (!edit || !edit->isEnabled() || FactorFromText(edit->text())) continue;
        const QString letter = QLatin1String(f.letter);
        const QString field = place.isEmpty()
                                  ? shown(QT_TRANSLATE_NOOP("ProfileGroups", "ﾎﾜｲﾄﾊﾞﾗﾝｽ %1")).arg(letter)
                                  //: %1 names the tab (a quality class), %2 the colour (R, G or B).
                                  : shown(QT_TRANSLATE_NOOP("ProfileGroups", "%1のﾎﾜｲﾄﾊﾞﾗﾝｽ %2")).arg(place, letter);
        // A blank or whitespace-only text gets the "not entered" message, and any other text gets
        // the "not a number" message quoting it.
        const QString problem =
            edit->text().trimmed().isEmpty()
                ? shown(QT_TRANSLATE_NOOP("ProfileGroups", "%1 の値が入力されていません。")).arg(field)
                : shown(QT_TRANSLATE_NOOP("ProfileGroups", "%1 の値 '%2' は数値ではありません。"))
                      .arg(field, edit->text());
        const QString hint =
            shown(QT_TRANSLATE_NOOP("ProfileGroups", "\n%1 のような数値を入力してください。")).arg(FactorToText(1.0));
        // Only the first fault is returned; once it is corrected, the caller's next check finds
        // the next one.
        return FactorFault{edit, problem + hint};
    }
    return std::nullopt;
}

void ShowFactorFault(const FactorFault &fault)
{
    // Focused before the box, so the field shows where the box points, and
    // after it, since closing the box may move the focus.
    const auto focus = [&] {
        fault.edit->setFocus(Qt::OtherFocusReason);
        fault.edit->selectAll();
    };
    focus();
    // The box is modal, so the second focus() runs only after the user closes it.
    MessageDlg(fault.message, MsgType::Error, mbOK);
    focus();
}
