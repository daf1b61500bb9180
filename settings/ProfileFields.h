// The fields of a conversion profile, one row each in stored order: the
// value's name in its "SetCnv<class>" section, its default, where it lives
// in UDefSub and the controls that show it in the conversion dialogs. The
// load, the save and the dialogs walk this table; a field is added here.
#pragma once

#include "base/OutputSizes.h"
#include "settings/RegUnit.h"

#include <QString>
#include <cstdint>
#include <iterator>

struct ProfileField {
    const char *name; // of the stored value and of the member
    // Exactly one of the three is set.
    int32_t UDefSub::*number = nullptr; // stored as decimal text
    double UDefSub::*factor = nullptr;  // stored as two-decimal text (RegUnitFactors.h)
    QString UDefSub::*text = nullptr;   // stored as it stands
    // Defaults when the value is missing (a number's 0 unless given).
    int32_t numberByDefault = 0;
    double factorByDefault = 0;
    const char *textByDefault = "";
    // An output width: choice k stands for the width of kOutputSizes[k], and
    // a missing value is the width of the quality class's own size.
    bool outputWidth = false;
    // The dialogs' controls: for a number a group of radio buttons
    // "RadioButton" t control k, k = 0 .. choices - 1; otherwise an edit
    // "Edit" t control, a factor's with the label "Label" t control.
    const char *control = "";
    int choices = 0;
    const char *letter = ""; // a factor's colour, as its label and messages name it
};

inline constexpr ProfileField kProfileFields[] = {
    {.name = "OutPutWidth", .number = &UDefSub::OutPutWidth, .outputWidth = true, .control = "S", .choices = 4},
    {.name = "RotateAngle", .number = &UDefSub::RotateAngle, .control = "R", .choices = 4},
    {.name = "WhiteBalance", .number = &UDefSub::WhiteBalance, .control = "W", .choices = 6},
    {.name = "WBManualR", .factor = &UDefSub::WBManualR, .factorByDefault = 1.0, .control = "WBR", .letter = "R"},
    {.name = "WBManualG", .factor = &UDefSub::WBManualG, .factorByDefault = 1.0, .control = "WBG", .letter = "G"},
    {.name = "WBManualB", .factor = &UDefSub::WBManualB, .factorByDefault = 1.0, .control = "WBB", .letter = "B"},
    {.name = "OutPutMode", .number = &UDefSub::OutPutMode, .control = "O", .choices = kOutputModes},
    {.name = "Fname", .text = &UDefSub::Fname, .textByDefault = "$p", .control = "Fname"},
};
static_assert(kProfileFields[0].outputWidth && size_t(kProfileFields[0].choices) == std::size(kOutputSizes));

// A number field's value when missing from the section of qualityClass.
constexpr int32_t NumberByDefault(const ProfileField &field, int qualityClass)
{
    return field.outputWidth ? kOutputSizes[qualityClass].width : field.numberByDefault;
}

// The choice that shows a number field's value; for a value outside the
// choices a number with no button (its group keeps its selection), except
// that every width outside the four sizes shows as the first.
constexpr int ChoiceShowing(const ProfileField &field, int32_t value)
{
    if (!field.outputWidth) return value;
    const int k = OutputSizeIndexOf(value);
    return k < 0 ? 0 : k;
}

// The value that choice k of a number field stands for.
constexpr int32_t ChoiceValue(const ProfileField &field, int k)
{
    return field.outputWidth ? kOutputSizes[k].width : k;
}
