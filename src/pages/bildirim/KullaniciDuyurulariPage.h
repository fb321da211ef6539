#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

// The active announcements meant for the signed-in user, newest first.
class KullaniciDuyurulariPageState : public QObject
{
    Q_OBJECT
public:
    explicit KullaniciDuyurulariPageState(QObject *parent = nullptr);

    // True when the list arrived; a failed call keeps the rows as they were.
    QCoro::Task<bool> yukle();
    // The announcement with its body; none when the service did not give it (the warning
    // is shown then).
    QCoro::Task<std::optional<QVariantMap>> detayGetir(QVariantMap satir);

    const QList<QVariantMap> &satirlar() const { return m_satirlar; }
    // The service's text of the last failed load; "" when it sent none.
    const QString &hataNedeni() const { return m_hataNedeni; }

    // The query record as JSON text, its keys in the order the service reads them.
    static QString sorguMetni(const QDateTime &simdi);
    // Whether the row's GRUPKODU names the user: missing, "" or "[]" is everybody; a text
    // that is no list of ids is nobody.
    static bool kullaniciyaMi(const QVariantMap &satir, qint64 kullaniciId);
    // The rows for the user, highest ID first.
    static QList<QVariantMap> suz(const QVariantList &satirlar, qint64 kullaniciId);
    // ISLEM_TARIHI as dd.MM.yyyy; 01.01.1970 when there is none.
    static QString tarihMetni(const QVariantMap &satir);

private:
    QList<QVariantMap> m_satirlar;
    QString m_hataNedeni;
};

class KullaniciDuyurulariPage : public QWidget
{
    Q_OBJECT
public:
    explicit KullaniciDuyurulariPage(QWidget *parent = nullptr);

    KullaniciDuyurulariPageState *durum() const { return m_durum; }
    QCoro::Task<void> yukle();
    QCoro::Task<void> satiraDokunuldu(QVariantMap satir);

    // The page of one announcement: its title, a divider and its body.
    static QWidget *detaySayfasi(const QVariantMap &duyuru);

private:
    void ciz(bool hata);

    KullaniciDuyurulariPageState *m_durum;
    QVBoxLayout *m_liste;
};
