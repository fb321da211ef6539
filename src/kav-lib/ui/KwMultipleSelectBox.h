#pragma once

#include "KwTiklanabilir.h"

#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

class QLabel;

// A tile showing a label and the chosen values; a click opens a multiple-choice dialog that
// edits the caller's own list, and the resulting list goes to onChanged.
class KwMultipleSelectBox : public KwTiklanabilir
{
    Q_OBJECT
public:
    static inline const QString tumunuSec = QStringLiteral("Tümünü Seç");

    // selectedValues is the caller's list; it must outlive the dialog.
    KwMultipleSelectBox(const QString &title, const QString &valueKey, const QString &textKey, QWidget *icon,
        const QVariantList &items, QVariantList *selectedValues, std::function<void(QVariantList)> onChanged,
        bool showSelectAllOption = false, QWidget *parent = nullptr);

    static QString altBaslik(
        const QVariantList &items, const QVariantList &selectedValues, const QString &valueKey, const QString &textKey);
    QCoro::Task<QVariantList> showSelectBox();
    bool selectAll() const { return m_selectAll; }
    QLabel *altBaslikEtiketi() const { return m_alt; }

private:
    QCoro::Task<void> ac();

    QString m_title, m_valueKey, m_textKey;
    QVariantList m_items;
    QVariantList *m_secili;
    std::function<void(QVariantList)> m_onChanged;
    bool m_hepsiSecenegi;
    bool m_selectAll = false;
    QLabel *m_alt;
};
