/*
 * Turns a comma-separated list of page sizes into a dropdown and keeps one of them as the current
 * value. That value comes from two places: the settings loaded asynchronously after construction
 * and the user's selection; both change it through setState and report it to onChanged, and a
 * selection is also saved. Separately, the store's record count decides whether the control is
 * disabled. rebuild draws a new dropdown from the value and the disabled flag, so neither handler
 * touches the widgets itself.
 */
#include "widgets/data_paging/zv_data_pager_limit_select.h"

#include "core/flux/data_paging_store.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_icons/widgets/zv_icon.h"
#include "pkg_widgets/display/zv_focus_ring.h"
#include "pkg_widgets/display/zv_label.h"

#include <QHBoxLayout>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcZVDataPagerLimitSelect, "ZVDataPagerLimitSelect", QtWarningMsg)

ZVDataPagerLimitSelect::ZVDataPagerLimitSelect(DataPagingStore* datastore, QString choices,
    const QString& settingsName, std::function<void(const QString&)> onChanged, std::function<QString()> tooltip,
    QWidget* parent)
    : QWidget(parent)
    , ZVStoreWatcherMixin(this)
    , m_datastore(datastore)
    , m_choices(std::move(choices))
    , m_onChanged(std::move(onChanged))
    , m_tooltip(std::move(tooltip))
    , m_cookieSettingsName(QStringLiteral("zv-data-pager-limit-select-") + settingsName)
{
    setObjectName(QStringLiteral("dataPagerLimitSelect"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Pieces keep their spaces: "10, 25" gives the value " 25", which pageLengthOf trims but the
    // comparisons with m_value do not.
    for (const QString& choice : m_choices.split(u',')) {
        ZVDropdownOption<QString> option { .label = [choice] { return choice; }, .value = choice };
        option.onSelected = [this](const QString& value) { _ON_Select(value); };
        option.icon = ZVIcons::list;
        m_options << option;
    }
    if (m_datastore) {
        listenToStore(ZVStoreToken(m_datastore));
        m_storeDataCountStream = m_datastore->actions.setDataCount.listen(
            this, [this](const qint64& count) { _ON_DataCountChanged(count); });
        // A select made again over a store that has its count already (a toolbar drawn anew for another view)
        // starts as the count says: the list reports a count only when it changes.
        if (m_datastore->pageCount > 0)
            m_disabled = m_datastore->dataCount < pageLengthOf(m_choices.section(u',', 0, 0));
    }
    // The key is present with a null before the load starts. _ON_CookieSettings reads null as
    // "keep m_value", so the initial 10 stands; an absent key selects the first choice instead.
    cookieSettings().put(QStringLiteral("value"), JsonValue());
    (void)guarded(this, doLoadCookieSettings(this)).then([this](const JsonObjectV2& settings) {
        _ON_CookieSettings(settings);
    });
    rebuild();
}

ZVDataPagerLimitSelect::~ZVDataPagerLimitSelect()
{
    m_storeDataCountStream.cancel();
    disposeStoreWatcher();
}

qint64 ZVDataPagerLimitSelect::pageLengthOf(const QString& value)
{
    // Spaces around the number are ignored: " 25 " gives 25. Text such as "all", an empty string
    // or a number too large for qint64 gives 10; zero and negative numbers pass unchanged.
    bool ok = false;
    const qint64 length = value.trimmed().toLongLong(&ok, 10);
    return ok ? length : 10;
}

void ZVDataPagerLimitSelect::_ON_DataCountChanged(const qint64& count)
{
    // The first choice counts as the smallest, so choices must be in ascending order. With
    // "10,25,50", 9 records disable the select and 10 enable it.
    const qint64 smallest = pageLengthOf(m_choices.section(u',', 0, 0));
    const bool disabled = count < smallest;
    if (disabled != m_disabled)
        setState([this, disabled] { m_disabled = disabled; });
}

void ZVDataPagerLimitSelect::_ON_CookieSettings(const JsonObjectV2& settings)
{
    qCInfo(lcZVDataPagerLimitSelect) << "_ON_CookieSettings";
    QString saved;
    if (settings.containsKey(QStringLiteral("value"))) {
        const JsonValue value = settings[QStringLiteral("value")];
        saved = value.isNull() ? m_value : value.textForm();
    } else {
        saved = m_choices.section(u',', 0, 0);
    }
    // The saved value is not compared with m_choices: one that is no longer offered still shows on
    // the face, but no option is marked as selected.
    if (saved != m_value)
        setState([this, saved] { m_value = saved; });
    // Reported even when nothing changed, so that the host learns the page length to start with.
    if (m_onChanged)
        m_onChanged(m_value);
}

void ZVDataPagerLimitSelect::_ON_Select(const QString& value)
{
    qCInfo(lcZVDataPagerLimitSelect) << "_ON_Select" << value;
    // Selecting the current value again skips the state change but is still saved and reported.
    if (value != m_value)
        setState([this, value] { m_value = value; });
    JsonObjectV2 settings;
    settings.put(QStringLiteral("value"), value);
    cookieSettings() = settings;
    (void)doSaveCookieSettings();
    if (m_onChanged)
        m_onChanged(value);
}

void ZVDataPagerLimitSelect::rebuild()
{
    // Pointers obtained from dropdown() end here; on the first pass there is nothing to delete.
    delete m_dropdown;
    auto* face = new QWidget;
    auto* row = new QHBoxLayout(face);
    // The number ends the face: air between it and the focus ring, as the arrow's own has on the other side.
    row->setContentsMargins(0, 0, focusRingRoom + 1, 0);
    row->addWidget(new ZVIcon(ZVIcons::dropDown, std::nullopt, 24.0));
    auto* label = new ZVLabel([value = m_value] { return value; }, ViewType::form, { .disabled = m_disabled });
    label->setObjectName(QStringLiteral("value_") + m_value);
    row->addWidget(label);
    // Works on a copy, so the selected marks stay out of m_options and of what options() returns.
    QList<ZVDropdownOption<QString>> options = m_options;
    for (ZVDropdownOption<QString>& option : options)
        option.selected = option.value == m_value;
    m_dropdown = new ZVDropdown<QString>(
        options, ZVIcons::dropDown, ZVDropdownMode::icon, { .tooltip = m_tooltip, .child = face, .disabled = m_disabled });
    m_dropdown->setObjectName(QStringLiteral("limitDropdown"));
    layout()->addWidget(m_dropdown);
}
