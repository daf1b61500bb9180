/*
 * Tests how window placements are saved to and loaded from a key named after the running
 * executable. A fake form logs each call it receives, so the order of reads and writes can be
 * checked. Every form stores its placement under its class name, and only the main window also
 * stores the tree pane width and the thumbnail-view check. The suite creates a QCoreApplication so
 * that the key name can be derived, and one test checks that a load which throws still closes the
 * store session.
 */
#include "base/Errors.h"
#include "registry/RegistryStore.h"
#include "settings/Winplace.h"
#include "tests/registry/RegistryTestSupport.h"

#include <QCoreApplication>
#include <gmock/gmock.h>
#include <memory>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// A form that records what the placement storage does to it, in order.
class FakeForm : public PlacementTarget {
public:
    QString name = QStringLiteral("TFormMain");
    bool main = true;
    WindowPlacementRecord placement;
    int32_t paneWidth = 185;
    bool thumbChecked = true;
    // Each call the storage makes on the form, in order, spelled as the expected lists spell them.
    std::vector<std::string> calls;
    // The last record passed to setPlacement, which the tests read to see what a load applied.
    WindowPlacementRecord applied;

    QString className() const override { return name; }
    WindowPlacementRecord getPlacement() const override
    {
        log("get");
        WindowPlacementRecord p = placement;
        // Zeroing Length here means the 44 seen in applied comes from the storage; 44 is eleven
        // 32-bit fields of four bytes each.
        p.Length = 0; // the storage sets it
        return p;
    }
    void setPlacement(const WindowPlacementRecord &p) override
    {
        log("set");
        applied = p;
        placement = p;
    }
    bool isMainWindow() const override { return main; }
    int32_t treePaneWidth() const override { log("pane?"); return paneWidth; }
    void setTreePaneWidth(int32_t w) override { log("pane=" + std::to_string(w)); paneWidth = w; }
    bool thumbViewChecked() const override { log("thumb?"); return thumbChecked; }
    void setThumbViewChecked(bool c) override { log(c ? "thumb=on" : "thumb=off"); thumbChecked = c; }

private:
    // The overridden getters are const yet must log, so the cast lets them append to calls.
    void log(const std::string &call) const { const_cast<FakeForm *>(this)->calls.push_back(call); }
};

WindowPlacementRecord Placement(int32_t flags, int32_t show, int32_t minX, int32_t minY, int32_t maxX, int32_t maxY,
                                int32_t l, int32_t t, int32_t r, int32_t b)
{
    WindowPlacementRecord p;
    p.Flags = flags;
    p.ShowCmd = show;
    p.MinPosX = minX, p.MinPosY = minY, p.MaxPosX = maxX, p.MaxPosY = maxY;
    p.NormalLeft = l, p.NormalTop = t, p.NormalRight = r, p.NormalBottom = b;
    return p;
}

std::vector<int32_t> Fields(const WindowPlacementRecord &p)
{
    // Length comes first, then the remaining fields in record order, to match the ElementsAre
    // lists.
    return {p.Length, p.Flags, p.ShowCmd, p.MinPosX, p.MinPosY, p.MaxPosX,
            p.MaxPosY, p.NormalLeft, p.NormalTop, p.NormalRight, p.NormalBottom};
}

} // namespace

class WinplaceTest : public PrivateStoreTest {
protected:
    static void SetUpTestSuite()
    {
        // The placement key is named after the running executable.
        static int argc = 1;
        // QCoreApplication keeps references to argc and argv, so both are static; argv[0] is the
        // name the key is expected to take. An application that already exists is reused.
        static char name[] = "test_settings";
        static char *argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            app_ = std::make_unique<QCoreApplication>(argc, argv);
    }
    // Before static destruction, while Qt's own globals still exist.
    static void TearDownTestSuite() { app_.reset(); }

    // The placement section, hand-edited.
    void writePlacementSection(const char *section, const QByteArray &lines)
    {
        // This replaces the whole store with one placement section, preceded by the header line
        // the store's text format begins with.
        writeStore("Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Orvane\\"
                   + PlacementKeyName().toUtf8() + "\\" + section + "]\n" + lines + "\n");
    }

    static inline std::unique_ptr<QCoreApplication> app_;
};

TEST_F(WinplaceTest, KeyIsTheExecutableNameWithoutExtension)
{
    EXPECT_EQ(PlacementKeyName(), QStringLiteral("test_settings"));
}

TEST_F(WinplaceTest, FirstRunAppliesTheCurrentPlacementAndClearsTheThumbView)
{
    FakeForm form;
    // With nothing stored, the load reads the form's current placement and applies it back with
    // Length filled in. It then reads the pane width and writes back the same 185, and unchecks
    // the thumbnail view.
    form.placement = Placement(0, 1, -1, -1, -1, -1, 10, 20, 650, 500);
    LoadWindowPlacement(form);
    // Placement applied before the pane and the check mark are read.
    EXPECT_THAT(form.calls, ElementsAre("get", "set", "pane?", "pane=185", "thumb=off"));
    EXPECT_THAT(Fields(form.applied), ElementsAre(44, 0, 1, -1, -1, -1, -1, 10, 20, 650, 500));
    EXPECT_THAT(storeBytes().toStdString(), HasSubstr("[HKEY_CURRENT_USER\\Software\\Orvane\\test_settings]\n"));
}

TEST_F(WinplaceTest, SaveStoresTwelveValuesInOrderAndLoadRestoresThem)
{
    FakeForm saved;
    saved.placement = Placement(2, 3, -32000, -32000, -8, -8, 100, 50, 900, 700);
    saved.paneWidth = 240;
    saved.thumbChecked = true;
    SaveWindowPlacement(saved);
    // The ten placement fields, the pane width and MenuThumb make twelve values; Length is not
    // stored, and MenuThumb holds 0 while the view is checked.
    EXPECT_THAT(storeBytes().toStdString(),
                HasSubstr("[HKEY_CURRENT_USER\\Software\\Orvane\\test_settings\\TFormMain]\n"
                          "\"PlaceFlags\"=\"2\"\n\"PlaceShowCmd\"=\"3\"\n"
                          "\"PlaceMinPos.X\"=\"-32000\"\n\"PlaceMinPos.Y\"=\"-32000\"\n"
                          "\"PlaceMaxPos.X\"=\"-8\"\n\"PlaceMaxPos.Y\"=\"-8\"\n"
                          "\"PlaceNormalPos.Left\"=\"100\"\n\"PlaceNormalPos.Top\"=\"50\"\n"
                          "\"PlaceNormalPos.Right\"=\"900\"\n\"PlaceNormalPos.Bottom\"=\"700\"\n"
                          "\"PlaceNormalPos.Panel1\"=\"240\"\n\"MenuThumb\"=\"0\"\n"));

    FakeForm restored;
    // Starting unchecked shows that the stored 0 turns the check mark on.
    restored.thumbChecked = false;
    LoadWindowPlacement(restored);
    EXPECT_THAT(Fields(restored.applied), ElementsAre(44, 2, 3, -32000, -32000, -8, -8, 100, 50, 900, 700));
    EXPECT_EQ(restored.paneWidth, 240);
    EXPECT_TRUE(restored.thumbChecked);

    // Unchecking before the save makes MenuThumb store 1.
    restored.thumbChecked = false;
    SaveWindowPlacement(restored);
    EXPECT_THAT(storeBytes().toStdString(), HasSubstr("\"MenuThumb\"=\"1\"\n"));
}

TEST_F(WinplaceTest, OtherFormsKeepOnlyThePlacementUnderTheirClassName)
{
    FakeForm dialog;
    dialog.name = QStringLiteral("TPreForm");
    dialog.main = false;
    dialog.placement = Placement(0, 1, -1, -1, -1, -1, 1, 2, 3, 4);
    SaveWindowPlacement(dialog);
    LoadWindowPlacement(dialog);
    // The save reads the placement once, and the load reads and then sets it; a form that is not
    // the main window never has its pane or check mark touched.
    EXPECT_THAT(dialog.calls, ElementsAre("get", "get", "set"));
    const std::string text = storeBytes().toStdString();
    EXPECT_THAT(text, HasSubstr("test_settings\\TPreForm]\n\"PlaceFlags\"=\"0\""));
    EXPECT_THAT(text, ::testing::Not(HasSubstr("Panel1")));
    EXPECT_THAT(text, ::testing::Not(HasSubstr("MenuThumb")));
}

TEST_F(WinplaceTest, HandEditedValuesUseTheIntegerRules)
{
    // "0x2" and "$40" read as hexadecimal, giving ShowCmd 2 and a pane width of 64; the unreadable
    // Left keeps the form's current 10.
    writePlacementSection("TFormMain", "\"PlaceShowCmd\"=\"0x2\"\n\"PlaceNormalPos.Left\"=\"abc\"\n"
                                       "\"PlaceNormalPos.Panel1\"=\"$40\"\n\"MenuThumb\"=\"2\"");
    FakeForm form;
    form.placement = Placement(0, 1, -1, -1, -1, -1, 10, 20, 30, 40);
    LoadWindowPlacement(form);
    EXPECT_THAT(Fields(form.applied), ElementsAre(44, 0, 2, -1, -1, -1, -1, 10, 20, 30, 40));
    EXPECT_EQ(form.paneWidth, 64);
    EXPECT_FALSE(form.thumbChecked); // only 0 checks the thumbnail view
}

// A value of another type breaks the load off; the key is closed all the same.
TEST_F(WinplaceTest, TypeErrorBreaksTheLoadOffAndClosesTheKey)
{
    struct Row {
        const char *lines;
        std::vector<std::string> calls;
    };
    // A type error in a placement value stops the load before set, so nothing is applied. One in
    // MenuThumb comes after the pane width was restored, so only the check mark is left alone.
    const Row rows[] = {
        {"\"PlaceNormalPos.Top\"=dword:00000010", {"get"}},
        {"\"MenuThumb\"=hex:00", {"get", "set", "pane?", "pane=185"}},
    };
    for (const Row &row : rows) {
        writePlacementSection("TFormMain", row.lines);
        FakeForm form;
        EXPECT_THROW(LoadWindowPlacement(form), RegistryError) << row.lines;
        EXPECT_EQ(form.calls, row.calls) << row.lines;
        // The store session is closed after each throw.
        EXPECT_FALSE(reg::StoreSession::isOpenInProcess());
    }
}
