#pragma once

#include <QIcon>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

// Small building blocks that many screens place: a pending result's content, the
// date-range filter panel and the expandable tree of page records.
class KwUI
{
public:
    static inline const QString bekleyinMetni = QStringLiteral("Lütfen Bekleyin..");

    // Shows "Lütfen Bekleyin.." until the result arrives, then the element it yields or,
    // when it failed, the failure's text.
    QWidget *getFutureBuilderContent(QCoro::Task<QWidget *> result);

    // filters is the owner's map; it must outlive the panel.
    QWidget *getFiltreEndDrawer(QVariantMap *filters, std::function<void()> onChange, std::function<void()> onApply,
        const QList<QWidget *> &extras = {});

    using Sondaki = std::function<QWidget *(const QVariant &pageId, const QString &anahtar)>;
    QWidget *treeView(const QVariantList &pages, const QIcon &icon, Sondaki trailing, int indexPage = 0,
        const QVariantList &original = {}, bool parentPage = false);

    // The pages of the top level (PARENT_PAGE_ID 0 or empty) and the children of one page.
    static QVariantList ustSeviye(const QVariantList &pages);
    static QVariantList cocuklar(const QVariantList &pages, const QVariant &pageId);
};
