/*
 * Keeps one score table per game mode as a JSON list in the shared store. Reads go through
 * readTable, which checks every entry, and changes go back as a whole list through writeTable, so
 * no table is held in memory between calls. A missing table is created by the first saved score or
 * the first request for the table.
 */
#include "engine/shareData/Zyfo_ManagerHighScores.h"

#include <algorithm>

#include "engine/shareData/Zyfo_StoredInt.h"
#include "engine/system/sharedData/Zyfo_SharedData.h"

Zyfo_ManagerHighScores* Zyfo_ManagerHighScores::getInstance() {
    static Zyfo_SingletonSlot<Zyfo_ManagerHighScores> slot;
    if (auto* instance = slot.get()) return instance;
    return slot.publish(new Zyfo_ManagerHighScores(Zyfo_SingletonToken<Zyfo_ManagerHighScores>{}));
}

std::vector<Zyfo_HighScoreData> Zyfo_ManagerHighScores::getEmtyTable() const {
    // A negative maximum counts as 0, as it would otherwise turn into a huge size.
    return std::vector<Zyfo_HighScoreData>(size_t(std::max(_maxScores, 0)), Zyfo_HighScoreData(_emptyName, 0));
}

namespace {
// An entry as stored: a text name and a 32-bit integer score, or nothing.
std::optional<Zyfo_HighScoreData> storedRecord(const nlohmann::json& entry) {
    if (!entry.is_object()) return std::nullopt;
    auto name = entry.find("name");
    auto score = entry.find("score");
    // The score is looked at only after its presence is known; the order of these tests matters
    // because an end iterator must not be read.
    if (name == entry.end() || !name->is_string() || score == entry.end()) return std::nullopt;
    auto value = zyfo::storedInt32(*score);
    if (!value) return std::nullopt;
    return Zyfo_HighScoreData(name->get<std::string>(), *value);
}
}  // namespace

std::optional<std::vector<Zyfo_HighScoreData>> Zyfo_ManagerHighScores::readTable(int mode) const {
    const nlohmann::json stored = Zyfo_SharedData::readKeyData(HIGHSCORES, key(mode));
    if (!stored.is_array()) return std::nullopt;
    std::vector<Zyfo_HighScoreData> table;
    // With a maximum of 10, a stored list of 5 with 2 broken entries keeps 3 and gets 7 empty
    // ones. A list of 12 with 1 broken entry keeps its 11, since padding never shortens.
    bool broken = false;
    for (const auto& entry : stored) {
        auto record = storedRecord(entry);
        if (record) table.push_back(std::move(*record));
        else broken = true;
    }
    // A well-formed table keeps the length it was created with, whatever maxScores says
    // now. One with broken entries loses them and is filled up with empty entries.
    if (broken)
        while (table.size() < size_t(std::max(_maxScores, 0))) table.emplace_back(_emptyName, 0);
    return table;
}

void Zyfo_ManagerHighScores::writeTable(int mode, const std::vector<Zyfo_HighScoreData>& table) {
    // Starts as an array so that a table without entries is stored as an empty list; a null would
    // be read back as no table.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& entry : table) list.push_back({{"name", entry.name}, {"score", entry.score}});
    Zyfo_SharedData::saveData(HIGHSCORES, key(mode), list);
}

bool Zyfo_ManagerHighScores::canSaveScore(int mode, int32_t score) const {
    auto table = readTable(mode);
    if (!table) return true;
    // A stored table of no places has nothing to beat, so the answer is false.
    return std::any_of(table->begin(), table->end(), [score](const auto& e) { return score > e.score; });
}

int Zyfo_ManagerHighScores::saveScore(int mode, const std::string& name, int32_t score) {
    auto table = readTable(mode);
    if (!table) {
        auto fresh = getEmtyTable();
        // A table of no places takes nothing.
        if (fresh.empty()) return -1;
        fresh[0] = Zyfo_HighScoreData(name, score);
        writeTable(mode, fresh);
        return 0;
    }
    for (size_t place = 0; place < table->size(); ++place) {
        // The strict comparison puts a tie below the older entry: 70 added to 90, 70, 70, 50 takes
        // place 3 and pushes out the 50.
        if ((*table)[place].score < score) {
            table->insert(table->begin() + long(place), Zyfo_HighScoreData(name, score));
            // One in, one out: the table keeps its length.
            table->pop_back();
            writeTable(mode, *table);
            return int(place);
        }
    }
    return -1;
}

std::vector<Zyfo_HighScoreData> Zyfo_ManagerHighScores::getHighScoresTable(int mode) {
    // A table repaired while reading is answered as it is and not written back here; the next
    // saved score stores the repaired form.
    if (auto table = readTable(mode)) return *table;
    auto fresh = getEmtyTable();
    writeTable(mode, fresh);
    return fresh;
}

std::vector<std::string> Zyfo_ManagerHighScores::getNamesTable(int mode) {
    std::vector<std::string> names;
    for (const auto& entry : getHighScoresTable(mode)) names.push_back(entry.name);
    return names;
}

std::vector<std::string> Zyfo_ManagerHighScores::getScoreTable(int mode) {
    std::vector<std::string> scores;
    for (const auto& entry : getHighScoresTable(mode)) scores.push_back(std::to_string(entry.score));
    return scores;
}
