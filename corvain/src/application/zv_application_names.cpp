/*
 * Looks up the English or Dutch display name of an application in a fixed table. A single pass
 * over the table prefers the entry whose tag and uniqueness key both match, and remembers an entry
 * without a key as the fallback for its tag. The table is constant, so lookups share no changing
 * state.
 */
#include "application/zv_application_names.h"

#include <array>

namespace {

struct Name
{
    // Not unique in the table: several entries may share a tag as long as their uniqueness keys
    // differ.
    const char16_t* tag;
    const char16_t* english;
    const char16_t* dutch;
    // The drawer's variants of one application, told apart by their uniqueness key.
    const char16_t* unique = u"";
};

constexpr std::array applicationNames {
    Name { u"zv-customers-app", u"Customers", u"Klanten" },
    Name { u"zv-users-app", u"Users", u"Gebruikers" },
    Name { u"zv-user-groups-app", u"User-groups", u"Gebruikersgroepen" },
    Name { u"zv-user-settings-app", u"User settings", u"Gebruikers instellingen" },
    Name { u"zv-metadata-definitions-app", u"Metadata-definitions", u"Metadata-definities" },
    Name { u"zv-import-definitions-app", u"Import definitions", u"Import definities" },
    Name { u"zv-json-import-app", u"JSON import", u"JSON importeren" },
    Name { u"zv-metrics-vertx-app", u"Vertx metrics", u"Vertx metrics" },
    Name { u"zv-metrics-machine-app", u"Machine metrics", u"Machine metrics" },
    Name { u"zv-metrics-diskspace-app", u"Server disk information", u"Server schijf informatie" },
    Name { u"zv-batch-job-overview-app", u"Batch jobs", u"Batch opdrachten" },
    Name { u"zv-log-overview-app", u"Log List", u"Logboekvermeldingen" },
    Name { u"zv-shop-orders-app", u"Webshop orders", u"Webwinkel orders" },
    Name { u"zv-chat-room-app", u"Chatroom", u"Chatroom" },
    Name { u"zv-file-system-app", u"Imagebank", u"Beeldbank", u"imagebank" },
    Name { u"zv-file-system-app", u"Shop DNA", u"Winkel DNA", u"dna" },
    Name { u"zv-file-system-app", u"Shop DNA (read only)", u"Winkel DNA (lezen)", u"dna-readonly" },
    Name { u"zv-file-system-app", u"Files and folders", u"Bestanden en mappen" },
    Name { u"zv-shop-cart-app", u"Shop cart", u"Winkelwagen" },
    Name { u"zv-shop-app", u"Webshop", u"Webwinkel" },
    Name { u"zv-vissel-briefing-mapper-app", u"Briefing mapper", u"Briefing Mapper" },
    Name { u"zv-vissel-simple-order-processor-app", u"Simple order processor", u"Simpele order verwerker" },
    Name { u"zv-test-app", u"Test application", u"Test applicatie" },
    Name { u"zv-knowledge-base-app", u"Knowledge base", u"Kennisbank" },
};

} // namespace

namespace ZVApplicationNames {

// With the tag "zv-file-system-app", the key "dna" gives "Shop DNA", while an unlisted key such as
// "other" passes the three variants and ends at "Files and folders".
std::optional<QString> nameOf(const QString& componentTag, const QString& componentUnique, bool dutch)
{
    const Name* general = nullptr;
    for (const Name& name : applicationNames) {
        if (componentTag != QStringView(name.tag))
            continue;
        // An empty key matches the entry without one right here, so the fallback is not needed for
        // it.
        if (componentUnique == QStringView(name.unique))
            return QString::fromUtf16(dutch ? name.dutch : name.english);
        // Only remembered, not returned, since an exact match may still follow further down; the
        // first such entry wins.
        if (!general && QStringView(name.unique).isEmpty())
            general = &name;
    }
    if (general)
        return QString::fromUtf16(dutch ? general->dutch : general->english);
    // Reached for an unknown tag, and also for a tag whose entries all carry keys when none of
    // them matches.
    return std::nullopt;
}

} // namespace ZVApplicationNames
