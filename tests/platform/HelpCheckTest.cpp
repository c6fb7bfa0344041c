// The help as the user meets it: every page the help window lists opens from its contents
// list, and every link on it, reached with Tab and followed with Return as the keyboard does,
// leads to a page (and anchor) of the help. A search for "advanced" finds the pages that
// say how to turn that mode on.
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QApplication>
#include <QListWidget>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/HelpWindow.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedPrompts.h"

namespace polvane {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The pages as they are installed (the build sets the source tree's folder).
const fs::path kHelpFolder = POLVANE_HELP_FOLDER;

// The links of the page shown, in the order of the text: a link set in several styles is
// one link.
std::vector<std::string> LinksOf(const QTextDocument& document)
{
    std::vector<std::string> links;
    QString open; // the link the text before ran in
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            const QString href = format.isAnchor() ? format.anchorHref() : QString();
            if (!href.isEmpty() && href != open)
                links.push_back(href.toStdString());
            open = href;
        }
        open.clear();
    }
    return links;
}

bool HasAnchor(const QTextDocument& document, const QString& name)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().anchorNames().contains(name))
                return true;
    }
    return false;
}

// Drives the help window as a user would and tells what does not work.
class HelpChecker {
public:
    HelpChecker(const fs::path& folder, ScriptedPrompts& prompts)
        : source_(fs::weakly_canonical(folder / "source")),
          help_(folder.string(), prompts, [] { return std::string("Quessel Polvane"); }), prompts_(prompts)
    {
        prompts_.SetAnswerOkBoxes(true);
        QObject::connect(help_.Page(), &QTextBrowser::anchorClicked,
                         [this](const QUrl& url) { clicked_ = url; });
    }

    HelpWindow& Help() { return help_; }

    // Each problem in a sentence; none when every page opens and every link leads somewhere.
    std::vector<std::string> Check()
    {
        help_.ShowHelp("index", false);
        if (!help_.isVisible()) {
            Problem("the contents page does not open");
            return problems_;
        }
        // The keys go where they would for a user: to the help window in front.
        if (!QTest::qWaitForWindowActive(&help_))
            Problem("the help window does not take the keyboard");
        QListWidget& contents = *help_.Contents();
        std::set<std::string> pagesOnDisk;
        for (const auto& entry : fs::directory_iterator(source_))
            if (entry.path().extension() == ".htm")
                pagesOnDisk.insert(entry.path().stem().string());
        if (static_cast<std::size_t>(contents.count()) != pagesOnDisk.size())
            Problem("the contents list shows " + std::to_string(contents.count()) + " pages of " +
                    std::to_string(pagesOnDisk.size()));
        for (int row = 0; row < contents.count(); ++row) {
            const std::string title = contents.item(row)->text().toStdString();
            const std::optional<std::string> topic = OpenRow(row);
            if (!topic) {
                Problem("the contents entry \"" + title + "\" opens no page");
                continue;
            }
            if (!Loaded(*topic))
                continue;
            if (help_.Page()->documentTitle().toStdString() != title)
                Problem(*topic + ": listed as \"" + title + "\" but titled \"" +
                        help_.Page()->documentTitle().toStdString() + "\"");
            FollowLinks(*topic);
        }
        if (!prompts_.Requests().empty())
            Problem("the help said: " + prompts_.Last().text);
        return problems_;
    }

    // The topics the search box lists for the words typed into it.
    std::vector<std::string> Search(const QString& words)
    {
        help_.ShowHelp("index", true);
        if (!QTest::qWaitForWindowActive(&help_))
            return {};
        QLineEdit& box = *help_.SearchBox();
        box.clear();
        QTest::keyClicks(&box, words);
        std::vector<std::string> found;
        for (int row = 0; row < help_.Contents()->count(); ++row)
            if (const std::optional<std::string> topic = OpenRow(row))
                found.push_back(*topic);
        return found;
    }

private:
    void Problem(const std::string& text) { problems_.push_back(text); }

    // Clicks the row of the contents list; the topic of the page then shown.
    std::optional<std::string> OpenRow(int row)
    {
        QListWidget& contents = *help_.Contents();
        QListWidgetItem* item = contents.item(row);
        contents.scrollToItem(item);
        const QRect place = contents.visualItemRect(item);
        QTest::mouseClick(contents.viewport(), Qt::LeftButton, {}, place.center());
        if (contents.currentItem() != item)
            return std::nullopt;
        return help_.CurrentTopic();
    }

    // Whether the page shown is the topic's page of the help, with text and a title.
    bool Loaded(const std::string& topic)
    {
        const fs::path file = source_ / (topic + ".htm");
        if (topic.empty() || !fs::is_regular_file(file)) {
            Problem("\"" + topic + "\" is no page of the help");
            return false;
        }
        if (help_.Page()->toPlainText().trimmed().isEmpty() || help_.Page()->documentTitle().isEmpty()) {
            Problem(topic + ": the page shows no text or no title");
            return false;
        }
        return true;
    }

    // Tab reaches each link of the page in turn and Return follows it.
    void FollowLinks(const std::string& topic)
    {
        QTextBrowser& page = *help_.Page();
        const std::vector<std::string> links = LinksOf(*page.document());
        std::vector<std::string> reached;
        int lastStart = -1;
        for (std::size_t n = 1; n <= links.size() + 1; ++n) {
            // The page afresh, the caret at its start.
            help_.ShowHelp(topic, false);
            page.setTextCursor(QTextCursor(page.document()));
            page.setFocus();
            for (std::size_t tab = 0; tab < n; ++tab)
                QTest::keyClick(&page, Qt::Key_Tab);
            const QTextCursor selection = page.textCursor();
            // Past the last link the keyboard leaves the page (or stays where it was).
            if (!page.hasFocus() || !selection.hasSelection() || selection.selectionStart() <= lastStart)
                break;
            lastStart = selection.selectionStart();
            QTextCursor inside(page.document());
            inside.setPosition(selection.selectionStart() + 1);
            const QString href = inside.charFormat().anchorHref();
            if (href.isEmpty())
                break;
            reached.push_back(href.toStdString());
            const QUrl from = page.source();
            clicked_.clear();
            QTest::keyClick(&page, Qt::Key_Return);
            const std::string link = topic + " -> " + href.toStdString();
            const QUrl target = from.resolved(QUrl(href));
            // The window tells the link as written or as it resolves against the page.
            if (clicked_ != target && clicked_.toString() != href) {
                Problem(link + ": Return did not follow the link");
                continue;
            }
            if (!target.isLocalFile()) {
                Problem(link + ": leads out of the help");
                continue;
            }
            const fs::path file = fs::weakly_canonical(fs::path(target.toLocalFile().toStdString()));
            if (file.parent_path() != source_ || !fs::is_regular_file(file)) {
                Problem(link + ": leads to no page of the help");
                continue;
            }
            if (page.source().adjusted(QUrl::RemoveFragment) != target.adjusted(QUrl::RemoveFragment) ||
                help_.CurrentTopic() != file.stem().string()) {
                Problem(link + ": the window did not show the page");
                continue;
            }
            if (!Loaded(file.stem().string()))
                continue;
            if (target.hasFragment() && !HasAnchor(*page.document(), target.fragment()))
                Problem(link + ": the page has no place named \"" + target.fragment().toStdString() + "\"");
        }
        if (reached != links)
            Problem(topic + ": Tab reached " + std::to_string(reached.size()) + " of its " +
                    std::to_string(links.size()) + " links");
    }

    fs::path source_;
    HelpWindow help_;
    ScriptedPrompts& prompts_;
    QUrl clicked_;
    std::vector<std::string> problems_;
};

TEST(HelpCheck, EveryPageOpensAndEveryLinkLeadsToAPageOfTheHelp)
{
    ScriptedPrompts prompts;
    HelpChecker checker(kHelpFolder, prompts);
    EXPECT_THAT(checker.Check(), IsEmpty());
}

TEST(HelpCheck, ASearchForAdvancedFindsThePagesThatSayHowToTurnItOn)
{
    // The pages that name the menu item that turns the mode on.
    std::set<std::string> telling;
    for (const auto& entry : fs::directory_iterator(kHelpFolder / "source")) {
        if (entry.path().extension() != ".htm")
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string html{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        QTextDocument document;
        document.setHtml(QString::fromStdString(html));
        if (document.toPlainText().contains(QStringLiteral("View > Advanced")))
            telling.insert(entry.path().stem().string());
    }
    EXPECT_EQ(telling.count("index"), 1u) << "the contents page explains the two modes";

    ScriptedPrompts prompts;
    HelpChecker checker(kHelpFolder, prompts);
    for (const QString& typed : {QStringLiteral("advanced"), QStringLiteral("Advanced")}) {
        const std::vector<std::string> found = checker.Search(typed);
        for (const std::string& topic : telling)
            EXPECT_THAT(found, ::testing::Contains(topic)) << typed.toStdString();
    }
    EXPECT_TRUE(prompts.Requests().empty());
}

// The check itself finds a page that is gone, a link to no page or no anchor, and a link out
// of the help.
TEST(HelpCheck, FindsALinkThatLeadsNowhere)
{
    ScratchFolder folder;
    fs::create_directories(folder / "source");
    const auto page = [&folder](const std::string& topic, const std::string& title, const std::string& body) {
        std::ofstream(folder / "source" / (topic + ".htm"))
            << "<html><head><title>" << title << "</title></head><body>" << body << "</body></html>";
    };
    page("index", "Contents",
         "<h2 id=\"keys\">Keys</h2><p><a href=\"reference_venue.htm\">Venue</a>, "
         "<a href=\"reference_gone.htm\">Gone</a>, <a href=\"index.htm#nowhere\">Nowhere</a>, "
         "<a href=\"index.htm#keys\">Keys</a>, <a href=\"https://example.com/\">Out</a></p>");
    page("reference_venue", "Venue Window", "<p>Back to the <a href=\"index.htm\">contents</a>.</p>");

    ScriptedPrompts prompts;
    HelpChecker checker(folder.Path(), prompts);
    const std::vector<std::string> problems = checker.Check();
    ASSERT_EQ(problems.size(), 3u) << ::testing::PrintToString(problems);
    EXPECT_THAT(problems[0], HasSubstr("index -> reference_gone.htm"));
    EXPECT_THAT(problems[1], HasSubstr("index -> index.htm#nowhere"));
    EXPECT_THAT(problems[2], HasSubstr("index -> https://example.com/"));
}

} // namespace
} // namespace polvane
