#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

// One dynamic page for the end user: a system page as a table the service fills, any other
// page in the system browser.
class DinamikSayfaPageState : public QObject
{
    Q_OBJECT
public:
    DinamikSayfaPageState(const QVariantMap &sayfa, const QString &parametre, QObject *parent = nullptr);

    // The check, the table or the browser; true when the browser took the page, so the screen
    // can close.
    QCoro::Task<bool> ac();

    // PAGE_ID, or ID when the record has none.
    qint64 sayfaId() const { return m_sayfaId; }
    QString sayfaAdi() const;
    bool yukleniyor() const { return m_yukleniyor; }
    bool sistemSayfasi() const { return m_sistem; }
    const QVariantMap &tablo() const { return m_tablo; }
    // The columns as (Name, TypeName), in their order.
    QList<QPair<QString, QString>> sutunlar() const;
    // The rows with each cell read as its column's type: a day, a number or a text.
    QList<QVariantMap> gosterimSatirlari() const;
    static QVariant hucreDegeri(const QString &tip, const QVariant &deger);

    // The service's web page of a dynamic page; each value travels as one encoded query field.
    static QUrl tarayiciAdresi(
        const QString &servisAdresi, qint64 sayfaId, const QString &erisimNo, qint64 kullaniciId, const QString &parametre);
    // A cell by its column's TypeName: "datetime" a date, "float"/"decimal" money, else text.
    static QString hucreMetni(const QString &tip, const QVariant &deger);

Q_SIGNALS:
    void degisti();

private:
    QVariantMap m_sayfa;
    QString m_parametre;
    qint64 m_sayfaId;
    QVariantMap m_tablo { { QStringLiteral("PROPERTIES"), QVariantList() }, { QStringLiteral("ITEMS"), QVariantList() } };
    bool m_sistem = false;
    bool m_yukleniyor = false;
};

class DinamikSayfaPage : public QWidget
{
    Q_OBJECT
public:
    DinamikSayfaPage(const QVariantMap &sayfa, const QString &parametre, QWidget *parent = nullptr);

    DinamikSayfaPageState *durum() const { return m_durum; }

private:
    QCoro::Task<void> ac();
    void ciz();

    DinamikSayfaPageState *m_durum;
    QVBoxLayout *m_govde;
};
