// The About window: its version text, its one instance, its copyright year and its frame.
#include "support/AppHarness.h"
#include "support/TestHelpers.h"

#include "framework/Canvas.h"
#include "framework/MenuItem.h"
#include "framework/StaticText.h"
#include "ui/AboutWindow.h"

#include <QCoreApplication>
#include <QDate>
#include <QMainWindow>
#include <gtest/gtest.h>

namespace {

// A fresh harness is started for each test, so the main window and its Help menu exist before any
// test body runs.
class About : public ::testing::Test {
protected:
    void SetUp() override { h.start(); }

    // Chooses Help > About as the user does.
    std::shared_ptr<ui::AboutWindow> choose() {
        // The menu entry is triggered first and the window is then looked up by class name; that
        // lookup can give null, which the callers check before use.
        h.window().HelpAbout()->Trigger();
        return std::static_pointer_cast<ui::AboutWindow>(GetImplicitWindow(QStringLiteral("AboutWindow")));
    }

    AppHarness h;
};

TEST_F(About, VersionShowsMajorMinorAndTheBugNumberOnlyWhenNotZero) {
    const struct {
        const char* version;
        const char* shown;
    } cases[] = {
        {"1.0.0", "v1.0"}, {"3.0.0", "v3.0"}, {"2.0.1", "v2.0.1"}, {"1.12.30", "v1.12.30"}, {"4.2", "v4.2"},
    };
    // The version is set before each choice because the window reads it when built, and each case
    // closes its window so the next choice builds a new one; "3.0.0" shows "v3.0" with the zero
    // bug number dropped, while "4.2", with no bug part, shows "v4.2".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        QCoreApplication::setApplicationVersion(QString::fromLatin1(c.version));
        auto about = choose();
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->StatAppVersion().Text(), QString::fromLatin1(c.shown));
        about->Close();
    }
}

TEST_F(About, TwoChoicesShowOneWindowAndAClosedOneIsBuiltAfresh) {
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    auto first = choose();
    QCoreApplication::setApplicationVersion(QStringLiteral("2.0.1"));
    // A second choice returns the open window instead of building one, so its text still shows
    // v1.0 although the version is now 2.0.1.
    EXPECT_EQ(choose(), first);
    EXPECT_EQ(OpenWindows().size(), 2u); // the main window and one About window
    EXPECT_EQ(first->StatAppVersion().Text(), QStringLiteral("v1.0"));

    first->Close();
    EXPECT_TRUE(first->IsClosed());
    EXPECT_EQ(GetImplicitWindow(QStringLiteral("AboutWindow")), nullptr);
    EXPECT_FALSE(QuitRequested()); // the main window is still open

    auto second = choose();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->StatAppVersion().Text(), QStringLiteral("v2.0.1"));
    EXPECT_EQ(OpenWindows().size(), 2u);
}

TEST_F(About, CopyrightOpenPutsTheCurrentYearForEveryPlaceholder) {
    const QString year = QString::number(QDate::currentDate().year());
    auto about = choose();
    EXPECT_EQ(about->StatAppCopyright().Text(), "Copyright " + year + " the Tallowmere contributors");

    auto& label = about->StatAppCopyright();
    label.SetText(QStringLiteral("a %1 b %1"));
    about->StatAppCopyright_Open();
    EXPECT_EQ(label.Text(), "a " + year + " b " + year);
    // "%10" is read as the placeholder "%1" followed by a plain 0, so the year is followed by "0",
    // and the lone "%" is left as it is.
    label.SetText(QStringLiteral("%10 %"));
    about->StatAppCopyright_Open();
    EXPECT_EQ(label.Text(), year + "0 %");
}

TEST_F(About, FrameAndHiddenParts) {
    auto about = choose();
    QMainWindow* frame = about->widget();
    EXPECT_EQ(about->content()->size(), QSize(284, 138));
    EXPECT_EQ(frame->minimumSize(), frame->maximumSize()); // not resizable
    EXPECT_EQ(about->Title(), QString());
    EXPECT_TRUE(frame->isVisible());

    auto& copyright = about->StatAppCopyright();
    EXPECT_FALSE(copyright.Visible());
    // Hidden and disabled are checked on the widget as well as on the control, so both layers must
    // agree.
    EXPECT_FALSE(copyright.widget()->isVisibleTo(about->content()));
    EXPECT_FALSE(copyright.Enabled());
    EXPECT_FALSE(copyright.widget()->isEnabled());

    // The picture lies left of the visible area.
    auto& canvas = about->Canvas1();
    EXPECT_LE(canvas.widget()->geometry().right(), 0);
    EXPECT_EQ(canvas.widget()->focusPolicy(), Qt::NoFocus);

    EXPECT_EQ(about->StatAppName().Text(), QStringLiteral("Tallowmere"));
    EXPECT_TRUE(about->StatAppVersion().widget()->isVisibleTo(about->content()));
}

} // namespace
