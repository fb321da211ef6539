#pragma once

#include "KavHttp.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QVariantMap>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

// The collections and payments that wait on the service for a decision: the list with
// its filter, and the approval, refusal, amount update and full edit of one record.
class TahsilatOnaylamaPageState : public QObject
{
    Q_OBJECT
public:
    explicit TahsilatOnaylamaPageState(QObject *parent = nullptr);

    // tarih1, tarih2 (date-times), mType, cpType, status (integers).
    QVariantMap filtre;
    QString aranan;

    const QList<QVariantMap> &kayitlar() const { return m_kayitlar; }
    // The newest load failed: the records shown are the last ones had.
    bool yuklenemedi() const { return m_yuklenemedi; }
    // The service's text of that failure; "" when it sent none.
    const QString &hataNedeni() const { return m_hataNedeni; }
    // The amount typed into a waiting record's field, kept in memory until Enter sends it.
    void tutarYaz(int index, double tutar);

    static KavHttp::Form listeFormu(const QVariantMap &filtre, const QString &aranan);
    QCoro::Task<void> tempTahsilatOdemeListesiMetod();

    QCoro::Task<void> tahsilatOdemeOnayla(QWidget *context, QVariantMap kayit);
    QCoro::Task<void> tahsilatOdemeReddet(QWidget *context, QVariantMap kayit);
    QCoro::Task<void> tahsilatTutarGuncelle(QWidget *context, int index);
    QCoro::Task<void> tahsilatOdemeDuzenle(QWidget *context, QVariantMap kayit);

    // What the entry screen is opened with in edit mode, and the record after its result.
    static QVariantMap duzenlemeArgumanlari(const QVariantMap &kayit, const QVariantMap &cari);
    static QVariantMap duzenlemeyiYaz(QVariantMap kayit, const QVariantMap &sonuc, const QVariant &slsmanRef);

    static bool bekliyor(const QVariantMap &kayit);
    static QString baslik(const QVariantMap &kayit);
    static QColor onayRenkGetir(const QVariantMap &kayit);
    static char16_t iconGetir(const QVariantMap &kayit);
    static QColor iconRengi(const QVariantMap &kayit);

Q_SIGNALS:
    void degisti();

private:
    // The record as the service holds it now; nothing when none came back.
    static QCoro::Task<std::optional<QVariantMap>> kayitGetir(KavHttp &http, QVariant id);

    QList<QVariantMap> m_kayitlar;
    int m_istek = 0;
    bool m_yuklenemedi = false;
    QString m_hataNedeni;
};
