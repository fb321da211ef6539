#pragma once

#include "KwTiklanabilir.h"

#include <QColor>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;

// A tile showing a label and the current choice; a click opens a single-choice dialog and
// the choice goes to onChanged. The tile keeps no choice of its own.
class KwSelectBox : public KwTiklanabilir
{
    Q_OBJECT
public:
    struct Ayarlar
    {
        std::optional<bool> active;
        QWidget *icon = nullptr;
        QColor titleColor; // grey 600 when invalid
    };

    KwSelectBox(const QString &title, const QVariantList &items, const QVariant &value, const QString &valueKey,
        const QString &textKey, std::function<void(QVariant)> onChanged, Ayarlar a, QWidget *parent = nullptr);
    KwSelectBox(const QString &title, const QVariantList &items, const QVariant &value, const QString &valueKey,
        const QString &textKey, std::function<void(QVariant)> onChanged)
        : KwSelectBox(title, items, value, valueKey, textKey, std::move(onChanged), Ayarlar())
    {
    }

    // The subtitle: the text of the first item holding the value, else "seciniz".
    static QString altBaslik(
        const QVariantList &items, const QVariant &value, const QString &valueKey, const QString &textKey);
    // Opens the dialog; yields the choice made when it closes, however it closes.
    QCoro::Task<QVariant> showSelectBoxWindows();
    QLabel *altBaslikEtiketi() const { return m_alt; }

private:
    QCoro::Task<void> ac();

    QString m_title;
    QVariantList m_items;
    QVariant m_value;
    QString m_valueKey, m_textKey;
    std::function<void(QVariant)> m_onChanged;
    Ayarlar m_a;
    QLabel *m_alt;
};
