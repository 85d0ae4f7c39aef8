/*
 * Keeps the main menu's picture items, in the order they were added, each with the argument it
 * raises.
 */
#include "gui/kit/MenuPanel.h"

#include "gui/kit/ImageButton.h"

TMenuPanel::TMenuPanel(QWidget* parent)
    : QWidget(parent)
{
}

TImageButton* TMenuPanel::AddItem(const QString& args, const QPoint& position)
{
    auto* item = new TImageButton(this);
    item->move(position);
    item->SetAutoSize(true);
    // args is captured by value, so each item keeps raising its own argument whatever later
    // happens to the caller's string.
    connect(item, &QAbstractButton::clicked, this, [this, args] { emit FSCommand(cMenuCommand, args); });
    FItems.append({args, item});
    return item;
}

TImageButton* TMenuPanel::Item(const QString& args) const
{
    // The search is linear. With duplicate arguments the item added first is returned, and null is
    // returned when none matches.
    for (const auto& [itemArgs, item] : FItems)
        if (itemArgs == args)
            return item;
    return nullptr;
}
