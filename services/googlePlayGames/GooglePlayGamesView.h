// The desktop's leaderboard and achievement views: a system window over the art clip
// Asset_GameServices_Window, centred on the screen, whose veil blocks everything beneath.
// It lists what the local game-services store holds, under readable names taken from the
// key table ("prefix.leaderboardClassic" reads "Classic"); its close button ends it.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/ui/Zyfo_SystemWindow.h"
#include "platform/ext/games.h"

class GooglePlayGamesView : public Zyfo_SystemWindow {
public:
    static inline const std::string ASSET_CLASS = "Asset_GameServices_Window";
    static constexpr int ROWS = 10;

    // One line of the list: a name on the left, its value on the right.
    struct Row {
        std::string name;
        std::string value;
    };

    GooglePlayGamesView(std::shared_ptr<rt::MovieClip> source, std::function<void()> closed)
        : Zyfo_SystemWindow("gameServicesView", std::move(source)), _closed(std::move(closed)) {}

    // Shows a view of the extension; closed is called once the player closed it. Art
    // missing from the library closes the view at once, with an "Error" log.
    static void present(const rt::ext::GamesView& view, std::function<void()> closed);

    // The title and the lines a view shows.
    static std::string titleOf(const rt::ext::GamesView& view);
    static std::vector<Row> rowsOf(const rt::ext::GamesView& view);
    // The readable name of a service id through the key table; the id itself when no key
    // maps to it.
    static std::string readableName(const std::string& serviceId);

    // The window on the screen now, or null.
    static std::shared_ptr<GooglePlayGamesView> current();

    void fill(const rt::ext::GamesView& view);
    void destroy() override;

protected:
    void onButtonClose(const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& button) override;

private:
    std::function<void()> _closed;
};
