#pragma once

#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QStackedLayout;
class QVBoxLayout;

// The ERP's running figures of one product, read once when the page opens.
class MalzemeDurumPage : public QWidget
{
    Q_OBJECT
public:
    explicit MalzemeDurumPage(QVariantMap urun, QWidget *parent = nullptr);

    QCoro::Task<void> malzemeDurumRaporuMetod();
    const std::optional<QVariantMap> &durum() const { return m_durum; }

    // Caption key and field of each row, in the page's order.
    static const QList<QPair<QString, QString>> &alanlar();
    // The shown text of a field: money form, LASTTRDATE as sent.
    static QString deger(const QVariantMap &durum, const QString &alan);

Q_SIGNALS:
    void yuklendi();

private:
    void ciz();

    QVariantMap m_urun;
    std::optional<QVariantMap> m_durum;
    QStackedLayout *m_yigin;
    QVBoxLayout *m_satirlar;
};
