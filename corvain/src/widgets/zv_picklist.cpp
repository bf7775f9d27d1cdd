/*
 * Keeps two record lists and moves records between them, then pushes the result into the two list
 * boxes. Selecting records stores a count per side and redraws; pressing a button runs an _ON_
 * handler that edits m_itemsLeft or m_itemsRight. Those edits end in changed() or, for a new
 * order, in ordered(), and both redraw before telling the owner, so the owner's callback finds the
 * widgets up to date. redraw() derives labels, filtered items, button states and the counter from
 * the lists and the stored counts, so new state belongs there too.
 */
#include "widgets/zv_picklist.h"

#include "l10n/melvane_text.h"
#include "widgets/zv_flipped_horizontal.h"
#include "widgets/zv_listbox.h"
#include "widgets/zv_rotated.h"

#include <pkg_core/mixins/zv_tracer_mixin.h>
#include <pkg_widgets/buttons/zv_icon_button.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

Q_LOGGING_CATEGORY(lcZVPicklist, "ZVPicklist")

const QColor ZVPicklist::overLimitColor = QColor(0xFFDC3545);

namespace {

using DefaultLabel = QString (*)(const DatabaseObject&);

// The stretch added here is the upper half of the centring: the caller adds its buttons and then a
// second stretch, without which they would sink to the bottom of the row.
QVBoxLayout* buttonColumn(QHBoxLayout* row)
{
    auto* column = new QVBoxLayout;
    column->setSpacing(20);
    column->addStretch(1);
    row->addLayout(column);
    return column;
}

} // namespace

QString ZVPicklist::defaultLabelProvider(const DatabaseObject& record)
{
    return record.getString(QStringLiteral("name"), QStringLiteral("--"));
}

// The two lists are copied from m_options and not from the parameter, which has been moved from by
// then. This relies on m_options being declared before them in the class.
ZVPicklist::ZVPicklist(Options options, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_itemsLeft(m_options.availableItems)
    , m_itemsRight(m_options.chosenItems)
{
    if (m_options.height > 0)
        setFixedHeight(int(m_options.height));
    else
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(20);
    m_left = new ZVListbox({ .multipleSelection = true,
        .sortProvider = m_options.sortProviderLeft,
        .onSelectionChanged =
            [this](const Records& selection) {
                // The count is stored because canAdd(), the limit test and the counter work from
                // it without asking the list box again.
                m_leftSelected = selection.size();
                redraw();
            } });
    m_left->setObjectName(QStringLiteral("available"));
    m_right = new ZVListbox({ .multipleSelection = true,
        .onSelectionChanged =
            [this](const Records& selection) {
                m_rightSelected = selection.size();
                redraw();
            } });
    m_right->setObjectName(QStringLiteral("chosen"));
    row->addWidget(m_left, 1);

    QVBoxLayout* middle = buttonColumn(row);
    // Without left labels of its own the list already shows the default ones, so switching would
    // change nothing and the button is left out.
    if (hasOwnLeftLabels()) {
        middle->addWidget(makeButton(QStringLiteral("toggle"), ZVIcons::toggle, "Systemfields/Userfields",
                              "Systeemvelden/Gebruikersvelden", &ZVPicklist::_ON_ToggleSystemFields),
            0, Qt::AlignHCenter);
    }
    middle->addWidget(makeButton(QStringLiteral("add"), ZVIcons::moveOneRight, "Add", "Toevoegen", &ZVPicklist::_ON_Add),
        0, Qt::AlignHCenter);
    middle->addWidget(makeButton(QStringLiteral("addAll"), ZVIcons::arrangeAllUp, "Add all", "Alles toevoegen",
                          &ZVPicklist::_ON_AddAll, 90),
        0, Qt::AlignHCenter);
    middle->addWidget(makeButton(QStringLiteral("remove"), ZVIcons::moveOneRight, "Remove", "Verwijderen",
                          &ZVPicklist::_ON_Remove, 0, true),
        0, Qt::AlignHCenter);
    middle->addWidget(makeButton(QStringLiteral("removeAll"), ZVIcons::arrangeAllDown, "Remove all",
                          "Alles verwijderen", &ZVPicklist::_ON_RemoveAll, 90),
        0, Qt::AlignHCenter);
    if (m_options.maximum > 0) {
        m_counter = new QLabel;
        m_counter->setObjectName(QStringLiteral("limitCounter"));
        m_counter->setAlignment(Qt::AlignCenter);
        middle->addWidget(m_counter, 0, Qt::AlignHCenter);
    }
    middle->addStretch(1);
    row->addWidget(m_right, 1);

    if (m_options.sortable) {
        QVBoxLayout* moves = buttonColumn(row);
        moves->addWidget(makeButton(QStringLiteral("moveToTop"), ZVIcons::arrangeAllUp, "Move to top",
                             "Verplaats naar het begin", &ZVPicklist::_ON_MoveToTop),
            0, Qt::AlignHCenter);
        moves->addWidget(makeButton(QStringLiteral("moveUp"), ZVIcons::moveOneRight, "Move  up", "Verplaats omhoog",
                             &ZVPicklist::_ON_MoveUp, 270),
            0, Qt::AlignHCenter);
        moves->addWidget(makeButton(QStringLiteral("moveDown"), ZVIcons::moveOneRight, "Move down",
                             "Verplaats omlaag", &ZVPicklist::_ON_MoveDown, 90),
            0, Qt::AlignHCenter);
        moves->addWidget(makeButton(QStringLiteral("moveToEnd"), ZVIcons::arrangeAllDown, "Move to end",
                             "Verplaats naar het einde", &ZVPicklist::_ON_MoveToEnd),
            0, Qt::AlignHCenter);
        moves->addStretch(1);
    }
    redraw();
}

// Returns what goes into the layout, which may be a wrapper around the button. The button itself
// goes into m_buttons, so that button() finds it by name and redraw() can reach it inside its
// wrapper. Mirroring wins over turning: with mirrored set, turn is ignored. The tooltip is a
// function, so the language is looked up when it is called and not when the button is made.
QWidget* ZVPicklist::makeButton(const QString& name, ZVIcons icon, const char* english, const char* dutch,
    void (ZVPicklist::*handler)(), double turn, bool mirrored)
{
    auto* button = new ZVIconButton(icon, [this, handler] { (this->*handler)(); },
        { .tooltip = [this, english, dutch] {
            return QString::fromUtf8(MelvaneText::of(this).isDutch() ? dutch : english);
        } });
    button->setObjectName(name);
    m_buttons.append(button);
    if (mirrored)
        return new ZVFlippedHorizontal(button);
    if (turn != 0)
        return new ZVRotated(button, turn);
    return button;
}

ZVIconButton* ZVPicklist::button(const QString& name) const
{
    for (ZVIconButton* button : m_buttons) {
        if (button->objectName() == name)
            return button;
    }
    return nullptr;
}

// target() gives null when the provider holds something other than a plain function of this
// signature, such as a lambda, and that counts as an own provider. A plain function counts unless
// it is defaultLabelProvider itself.
bool ZVPicklist::hasOwnLeftLabels() const
{
    if (!m_options.labelProviderLeft)
        return false;
    const DefaultLabel* target = m_options.labelProviderLeft.target<DefaultLabel>();
    return !target || *target != &ZVPicklist::defaultLabelProvider;
}

// Counts the records selected on the left as if they had been added already. With a maximum of 4,
// 3 chosen and 1 selected make 4 and pass, while 2 selected make 5 and exceed it. A maximum of 0
// or less means no limit.
bool ZVPicklist::isLimitExceeded() const
{
    return m_options.maximum > 0 && m_leftSelected + m_itemsRight.size() > m_options.maximum;
}

bool ZVPicklist::canAdd() const
{
    return m_leftSelected > 0 && !isLimitExceeded();
}

// Reaching the maximum exactly is allowed: 3 available and 2 chosen fit a maximum of 5, but not
// one of 4.
bool ZVPicklist::canAddAll() const
{
    return !m_itemsLeft.isEmpty()
        && (m_options.maximum <= 0 || m_itemsLeft.size() + m_itemsRight.size() <= m_options.maximum);
}

bool ZVPicklist::canRemove() const
{
    return m_rightSelected > 0;
}

bool ZVPicklist::canRemoveAll() const
{
    return !m_itemsRight.isEmpty();
}

// Indexes into m_itemsRight, not into the filtered list on screen. They are sorted because the
// selection need not come in list order, while the callers take the first and last as the topmost
// and bottommost record. A selected record that is no longer in the list is skipped.
QList<qsizetype> ZVPicklist::selectedPositions() const
{
    QList<qsizetype> positions;
    if (!m_right)
        return positions;
    for (const DatabaseObject& record : m_right->selected()) {
        const qsizetype at = m_itemsRight.indexOf(record);
        if (at >= 0)
            positions.append(at);
    }
    std::sort(positions.begin(), positions.end());
    return positions;
}

// The topmost selected record decides: with positions 0 and 2 selected the answer is false,
// although the second one has room above it. The button for moving to the top follows the same
// test.
bool ZVPicklist::canMoveUp() const
{
    const QList<qsizetype> positions = selectedPositions();
    return !positions.isEmpty() && positions.first() > 0;
}

bool ZVPicklist::canMoveDown() const
{
    const QList<qsizetype> positions = selectedPositions();
    return !positions.isEmpty() && positions.last() < m_itemsRight.size() - 1;
}

void ZVPicklist::doRedraw()
{
    redraw();
}

void ZVPicklist::redraw()
{
    // A selection callback can reach this point while the constructor has not made both list boxes
    // yet; their pointers are null until then.
    if (!m_left || !m_right)
        return;
    // The system field switch overrides both providers, and a side without a provider falls back
    // to the same default, so the list boxes are not handed an empty function.
    const auto labels = [this](const Options::LabelProvider& provider) -> Options::LabelProvider {
        if (m_systemFields || !provider)
            return &ZVPicklist::defaultLabelProvider;
        return provider;
    };
    m_left->setLabelProvider(labels(m_options.labelProviderLeft));
    m_left->setItems(listFilter(m_itemsLeft));
    m_right->setLabelProvider(labels(m_options.labelProviderRight));
    m_right->setItems(listFilter(m_itemsRight));
    const QList<std::pair<const char*, bool>> states {
        { "add", canAdd() },
        { "addAll", canAddAll() },
        { "remove", canRemove() },
        { "removeAll", canRemoveAll() },
        { "moveToTop", canMoveUp() },
        { "moveUp", canMoveUp() },
        { "moveDown", canMoveDown() },
        { "moveToEnd", canMoveDown() },
    };
    // Names without a button are passed over, which is the case for the four move buttons when the
    // list is not sortable. The toggle is not in the table and keeps its state.
    for (const auto& [name, enabled] : states) {
        if (ZVIconButton* b = button(QString::fromLatin1(name)))
            b->setDisabledState(!enabled);
    }
    for (ZVIconButton* b : std::as_const(m_buttons))
        b->refresh();
    if (m_counter) {
        // The same sum as in isLimitExceeded(), so the number and its colour agree: 3 chosen and 2
        // selected with a maximum of 4 show "5/4" in the over-limit colour.
        const qsizetype n = m_leftSelected + m_itemsRight.size();
        m_counter->setText(QString::number(n) + u'/' + QString::number(m_options.maximum));
        const QColor color = isLimitExceeded() ? overLimitColor : palette().color(QPalette::WindowText);
        m_counter->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    }
}

void ZVPicklist::changed()
{
    redraw();
    if (m_options.onChanged)
        m_options.onChanged();
}

// A new order reports through onOrderChanged alone; onChanged is kept for records that switch
// sides.
void ZVPicklist::ordered()
{
    redraw();
    if (m_options.onOrderChanged)
        m_options.onOrderChanged();
}

// Added records go to the end of the chosen list in the order the selection gives them. removeOne
// takes out one equal record per step, so a second equal entry would stay on the left.
void ZVPicklist::_ON_Add()
{
    ZVTracerMixin::trace(lcZVPicklist());
    for (const DatabaseObject& record : m_left->selected()) {
        m_itemsRight.append(record);
        m_itemsLeft.removeOne(record);
    }
    m_left->clearSelected();
    changed();
}

// Takes just the records that pass the filter; hidden ones stay on the left. The filtered list is
// stored first, because it must still be known when the records are removed.
void ZVPicklist::_ON_AddAll()
{
    ZVTracerMixin::trace(lcZVPicklist());
    const Records shown = listFilter(m_itemsLeft);
    m_itemsRight.append(shown);
    m_itemsLeft.removeIf([&shown](const DatabaseObject& record) { return shown.contains(record); });
    m_left->clearSelected();
    changed();
}

void ZVPicklist::_ON_Remove()
{
    ZVTracerMixin::trace(lcZVPicklist());
    for (const DatabaseObject& record : m_right->selected()) {
        m_itemsLeft.append(record);
        m_itemsRight.removeOne(record);
    }
    m_right->clearSelected();
    changed();
}

void ZVPicklist::_ON_RemoveAll()
{
    ZVTracerMixin::trace(lcZVPicklist());
    const Records shown = listFilter(m_itemsRight);
    m_itemsLeft.append(shown);
    m_itemsRight.removeIf([&shown](const DatabaseObject& record) { return shown.contains(record); });
    m_right->clearSelected();
    changed();
}

// Splits the chosen list into selected records and the rest, asks insertAt for an index into the
// rest, and puts the selected ones there as one block in their old relative order. Gaps between
// them close. first and last are positions in the full list, so a callback has to convert them;
// the result is clamped to the rest. Without a selection nothing changes and the owner is not
// told.
void ZVPicklist::move(const std::function<qsizetype(const Records& rest, qsizetype first, qsizetype last)>& insertAt)
{
    const QList<qsizetype> positions = selectedPositions();
    if (positions.isEmpty())
        return;
    Records selected;
    Records rest;
    for (qsizetype i = 0; i < m_itemsRight.size(); ++i)
        (positions.contains(i) ? selected : rest).append(m_itemsRight.at(i));
    const qsizetype at = std::clamp<qsizetype>(insertAt(rest, positions.first(), positions.last()), 0, rest.size());
    for (qsizetype i = 0; i < selected.size(); ++i)
        rest.insert(at + i, selected.at(i));
    m_itemsRight = rest;
    ordered();
}

void ZVPicklist::_ON_MoveToTop()
{
    ZVTracerMixin::trace(lcZVPicklist());
    move([](const Records&, qsizetype, qsizetype) { return qsizetype(0); });
}

// No record above the first selected one is taken out, so first - 1 means the same place in the
// rest. With B and D selected in A B C D, first is 1, the block goes to 0 and the list becomes B D
// A C.
void ZVPicklist::_ON_MoveUp()
{
    ZVTracerMixin::trace(lcZVPicklist());
    move([](const Records&, qsizetype first, qsizetype) { return std::max<qsizetype>(0, first - 1); });
}

// Positions below a selected record shift once the selection is taken out, so the neighbour is
// looked up again in the rest. With A and B selected in A B C D, last is 1, the neighbour C is at
// 0 in the rest, and inserting at 1 gives C A B D.
void ZVPicklist::_ON_MoveDown()
{
    ZVTracerMixin::trace(lcZVPicklist());
    // After the record that followed the bottommost selected one.
    const Records before = m_itemsRight;
    move([&before](const Records& rest, qsizetype, qsizetype last) {
        if (last + 1 >= before.size())
            return rest.size();
        return rest.indexOf(before.at(last + 1)) + 1;
    });
}

void ZVPicklist::_ON_MoveToEnd()
{
    ZVTracerMixin::trace(lcZVPicklist());
    move([](const Records& rest, qsizetype, qsizetype) { return rest.size(); });
}

// Changes labels alone: the records stay where they are and neither owner callback runs.
void ZVPicklist::_ON_ToggleSystemFields()
{
    ZVTracerMixin::trace(lcZVPicklist());
    m_systemFields = !m_systemFields;
    redraw();
}
