/*
 * Writes text into fields and answers whether a font is available. The clip setter and the
 * snapshot renderer both go through setTextInTextField, so one installed hook changes them too,
 * while setTextInTextFieldPlain writes directly and bypasses it. The font query asks fontconfig
 * which families the application registered and, when the name is not among them, what it resolves
 * to.
 */
#include "engine/utils/Zyfo_FontTools.h"

#include <fontconfig/fontconfig.h>

#include <set>

#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/utils/Zyfo_DisplayObjectTools.h"

// The hook lives in a function-local static, so it is constructed before its first use even when a
// static initialiser installs it. An empty function means the default setter.
Zyfo_FontTools::SetTextCallback& Zyfo_FontTools::hook() {
    static SetTextCallback fn;
    return fn;
}

void Zyfo_FontTools::callbackSetTextInTextField(SetTextCallback fn) { hook() = std::move(fn); }

void Zyfo_FontTools::renderTextFieldInMovieClip(const std::shared_ptr<rt::TextField>& field, const std::string& text,
                                                std::shared_ptr<rt::MovieClip> target,
                                                const std::optional<std::vector<rt::Filter>>& filters, int offsetX,
                                                int offsetY) {
    if (!target) target = std::make_shared<rt::MovieClip>();
    if (!field) return;
    // Filters and text must be in place before the snapshot below, which pictures the field as it
    // stands at that moment.
    if (filters) field->filters = *filters;
    setTextInTextField(field, text);
    target->setX(field->x() + offsetX);
    target->setY(field->y() + offsetY);
    // A field less than one pixel wide or high gives no snapshot, and then nothing is added to
    // target.
    if (auto snapshot = Zyfo_DisplayObjectTools::getBitmapFromDisplayObject(field)) target->addChild(snapshot);
    // This empties the field's filters whatever they were, including ones it had before the call.
    field->filters.clear();
    field->setVisible(false);
}

void Zyfo_FontTools::setTextInTextfieldMC(const std::shared_ptr<rt::DisplayObjectContainer>& clip,
                                          const std::string& text) {
    if (!clip) return;
    if (auto field = std::dynamic_pointer_cast<rt::TextField>(clip->getChildByName("tfText")))
        setTextInTextField(field, text);
}

void Zyfo_FontTools::setTextInTextField(const std::shared_ptr<rt::TextField>& field, const std::string& text) {
    // The hook is asked before the null check, so an installed hook also receives null fields and
    // must cope with them.
    if (const auto& fn = hook()) {
        const SetTextCallback call = fn;  // the hook may replace itself
        call(field, text);
        return;
    }
    if (!field) {
        Zyfo_Console::getInstance()->addLog("Zyfo_FontTools::setTextIntextField", "TextField is null", "Error");
        return;
    }
    field->setHtmlText(text);
}

void Zyfo_FontTools::setTextInTextFieldPlain(const std::shared_ptr<rt::TextField>& field, const std::string& text) {
    if (!field) {
        Zyfo_Console::getInstance()->addLog("Zyfo_FontTools::setTextIntextField", "TextField is null", "Error");
        return;
    }
    field->setText(text);
}

void Zyfo_FontTools::formatTextField(const std::shared_ptr<rt::TextField>& field) {
    if (!field) {
        Zyfo_Console::getInstance()->addLog("Zyfo_FontTools::formatTextField", "TextField is null", "Error");
        return;
    }
    // Starting from the field's own format keeps its size, colour and other settings; only the
    // font changes.
    rt::TextFormat format = field->getTextFormat();
    format.font = "Cooper Black";
    field->embedFonts = true;
    // The default format governs text set later and setTextFormat the text already there, so both
    // are needed.
    field->setDefaultTextFormat(format);
    field->setTextFormat(format);
}

namespace {
// The family names of the fonts the application registered with the runtime.
std::set<std::string> applicationFamilies(FcConfig* config) {
    std::set<std::string> out;
    FcFontSet* set = FcConfigGetFonts(config, FcSetApplication);
    for (int i = 0; set && i < set->nfont; ++i) {
        FcChar8* family = nullptr;
        // A font can carry several family names, for example one per language. Each is collected,
        // and the first index without a name ends the loop.
        for (int n = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n)
            out.insert(reinterpret_cast<const char*>(family));
    }
    return out;
}

// The family the runtime's font configuration draws a requested family with.
std::string resolvedFamily(FcConfig* config, const std::string& name) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    // fontconfig expects both substitutions before a match: the first applies the configured
    // aliases, the second fills in what the pattern leaves open.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::string family;
    FcChar8* value = nullptr;
    // The text behind value belongs to match, so it is copied into family before match is
    // destroyed.
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch)
        family = reinterpret_cast<const char*>(value);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return family;
}
}  // namespace

// A font exists when the application ships one of that family, or when the runtime maps
// that family name onto one it ships (as "Cooper Black" is). Names that only reach the
// runtime's catch-all fallback do not count.
bool Zyfo_FontTools::existFont(const std::string& name) {
    if (name.empty()) return false;
    // The current configuration is borrowed from fontconfig and must not be destroyed here.
    FcConfig* config = FcConfigGetCurrent();
    if (!config) return false;
    const std::set<std::string> families = applicationFamilies(config);
    if (families.count(name)) return true;
    const std::string resolved = resolvedFamily(config, name);
    if (!families.count(resolved)) return false;
    // A name no font carries shows which family the fallback is. If the asked name resolves to
    // that same family, it is taken to have reached the fallback only, and the answer is false.
    return resolved != resolvedFamily(config, "zyfo-no-such-font-family");
}
