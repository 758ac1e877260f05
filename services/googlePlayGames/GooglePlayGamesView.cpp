/*
 * Shows the achievements or leaderboards of the games extension in a window of the game. present
 * creates the clip, has fill write the title and rows into its text fields, then centres, shows
 * and records the window. The closed callback travels with the window, and destroy runs it,
 * whether the player closes the view or a new one replaces it.
 */
#include "services/googlePlayGames/GooglePlayGamesView.h"

#include <cctype>

#include "engine/core/Zyfo_Make.h"
#include "engine/extensions/Zyfo_GameCenter.h"
#include "engine/stage/Zyfo_Stage.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/utils/Zyfo_FontTools.h"
#include "engine/utils/Zyfo_StringTools.h"
#include "platform/library.h"

namespace {

// The record is weak, so it does not keep a window alive, and current() gives null once the window
// is gone.
std::weak_ptr<GooglePlayGamesView>& currentView() {
    static std::weak_ptr<GooglePlayGamesView> view;
    return view;
}

// Works in one pass over the input, so the ampersands of the entities it writes are not escaped
// again.
std::string escapeHtml(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// "leaderboardClassic" -> "Classic", "achievementBigWin" -> "Big Win".
std::string leafName(std::string leaf) {
    for (const char* prefix : {"leaderboard", "achievement"}) {
        const std::string p = prefix;
        // The prefix goes only if something follows it; plain "leaderboard" stays and becomes
        // "Leaderboard".
        if (leaf.size() > p.size() && leaf.compare(0, p.size(), p) == 0) {
            leaf = leaf.substr(p.size());
            break;
        }
    }
    std::string out;
    for (size_t i = 0; i < leaf.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(leaf[i]);
        // A space goes in only where a capital follows a small letter, so "topXPScore" becomes
        // "Top XPScore". The cast to unsigned char is needed because the character tests are
        // undefined for negative values.
        if (i > 0 && std::isupper(c) && std::islower(static_cast<unsigned char>(leaf[i - 1]))) out += ' ';
        out += static_cast<char>(i == 0 ? std::toupper(c) : c);
    }
    return out;
}

std::string percentText(double progress) {
    // The cast cuts off the fraction: 99.9 shows as "99%", so rounding never shows "100%" too
    // early.
    return std::to_string(static_cast<int>(progress)) + "%";
}

// Null when the child is missing or is not a text field; clip itself must not be null.
std::shared_ptr<rt::TextField> field(const std::shared_ptr<rt::MovieClip>& clip, const std::string& name) {
    return std::dynamic_pointer_cast<rt::TextField>(clip->getChildByName(name));
}

}  // namespace

std::string GooglePlayGamesView::readableName(const std::string& serviceId) {
    const std::string key = Zyfo_GameCenter::getInstance()->getKeyFromDictionary(serviceId);
    // An id without a key is shown as it is. Otherwise only the part after the last dot counts:
    // "game.leaderboardClassic" gives "Classic".
    if (key.empty()) return serviceId;
    const size_t dot = key.rfind('.');
    return leafName(dot == std::string::npos ? key : key.substr(dot + 1));
}

std::string GooglePlayGamesView::titleOf(const rt::ext::GamesView& view) {
    if (view.kind == rt::ext::GamesView::Kind::ACHIEVEMENTS) return "ACHIEVEMENTS";
    if (view.leaderboardId.empty()) return "LEADERBOARDS";
    return "LEADERBOARD " + readableName(view.leaderboardId);
}

std::vector<GooglePlayGamesView::Row> GooglePlayGamesView::rowsOf(const rt::ext::GamesView& view) {
    std::vector<Row> rows;
    if (view.kind == rt::ext::GamesView::Kind::ACHIEVEMENTS) {
        for (const auto& a : view.achievements) {
            // One sign is enough to show it: an unrevealed achievement with progress 10 still
            // appears, as "10%".
            if (!a.revealed && !a.unlocked && a.progress <= 0) continue;  // still hidden
            rows.push_back({readableName(a.id), a.unlocked ? "Unlocked" : percentText(a.progress)});
        }
        if (rows.empty()) rows.push_back({"No achievements yet", ""});
    } else if (view.leaderboardId.empty()) {
        // Every leaderboard with its best score.
        for (const auto& b : view.boards)
            rows.push_back({readableName(b.id), b.scores.empty() ? "-" : std::to_string(b.scores.front())});
        // Reached only when there are no boards at all, since a board without scores still gives a
        // row with "-".
        if (rows.empty()) rows.push_back({"No scores yet", ""});
    } else {
        // The boards are taken as given, without comparing their ids to leaderboardId. The rank is
        // the position in scores, so their order decides it.
        for (const auto& b : view.boards)
            for (size_t i = 0; i < b.scores.size(); ++i)
                rows.push_back({std::to_string(i + 1) + ".  " + view.player, std::to_string(b.scores[i])});
        if (rows.empty()) rows.push_back({"No scores yet", ""});
    }
    // The window has fields for ROWS rows only; later ones are dropped.
    if (rows.size() > size_t(ROWS)) rows.resize(ROWS);
    return rows;
}

std::shared_ptr<GooglePlayGamesView> GooglePlayGamesView::current() { return currentView().lock(); }

void GooglePlayGamesView::present(const rt::ext::GamesView& view, std::function<void()> closed) {
    // This runs the old view's closed callback before the new window exists.
    if (auto open = current()) open->destroy();  // one view at a time
    auto clip = rt::ArtLibrary::main()->createClip(ASSET_CLASS);
    if (!clip) {
        Zyfo_Console::getInstance()->addLog("GooglePlayGamesView::present", "The art " + ASSET_CLASS + " is missing",
                                            "Error");
        // No window will ever call closed in this case, so it is called here to tell the caller
        // that the view is over.
        if (closed) closed();
        return;
    }
    auto window = zyfo::make<GooglePlayGamesView>(clip, std::move(closed));
    window->fill(view);
    window->setPosition(Zyfo_Stage::stageWidth() / 2.0, Zyfo_Stage::stageHeight() / 2.0);
    window->show();
    currentView() = window;
}

void GooglePlayGamesView::fill(const rt::ext::GamesView& view) {
    if (!_source) return;
    Zyfo_FontTools::setTextInTextField(field(_source, "tfTitle"), escapeHtml(titleOf(view)));
    const auto rows = rowsOf(view);
    // Runs over all ROWS, not just the filled ones, so unused fields are emptied. Row 0 uses
    // "tf00" and "tfValue00", and a field missing from the art is skipped.
    for (int i = 0; i < ROWS; ++i) {
        const std::string n = Zyfo_StringTools::getNumberBaseCero(i);
        const Row row = i < int(rows.size()) ? rows[size_t(i)] : Row{};
        if (auto f = field(_source, "tf" + n)) Zyfo_FontTools::setTextInTextField(f, escapeHtml(row.name));
        if (auto f = field(_source, "tfValue" + n)) Zyfo_FontTools::setTextInTextField(f, escapeHtml(row.value));
    }
}

void GooglePlayGamesView::onButtonClose(const std::string& type, const std::shared_ptr<Zyfo_GenericButton>&) {
    // Other button events arrive here too; only the release closes the window.
    if (type != Zyfo_GenericButton::MOUSE_UP) return;
    destroy();
}

void GooglePlayGamesView::destroy() {
    Zyfo_SystemWindow::destroy();
    // The record is cleared only if it is this window's, so a late destroy cannot wipe out a newer
    // view.
    if (currentView().lock().get() == this) currentView().reset();
    // The callback is taken out of the member before it runs, so a second destroy, even from
    // inside it, does not call it again. The record is already cleared by then, so the callback
    // may open another view.
    if (auto closed = std::move(_closed)) {
        _closed = nullptr;
        closed();
    }
}
