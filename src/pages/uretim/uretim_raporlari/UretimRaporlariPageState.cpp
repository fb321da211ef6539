/*
 * Fetches the production rows for the chosen day and search text and folds them into one group per
 * product name. The first load, a search and a date choice all end in uretimRaporlariGetir, which
 * reads both values from filtre, so a change has to be stored there first. Loads can overlap, and
 * only the newest one may replace gruplar and emit degisti.
 */
#include "UretimRaporlariPageState.h"

#include "KavMetin.h"
#include "KavTarih.h"
#include "KwDialogs.h"
#include "Ortak.h"
#include "Static.h"

#include <QHash>

UretimRaporlariPageState::UretimRaporlariPageState(QObject *parent)
    : QObject(parent)
{
    filtre = { { L("aranan"), QString() }, { L("tarih"), QDateTime::currentDateTime() } };
}

void UretimRaporlariPageState::initState()
{
    uretimRaporlariGetir();
}

QList<QVariantMap> UretimRaporlariPageState::grupla(const QList<QVariantMap> &satirlar)
{
    // The keys made once: a text made from UTF-8 for each of them in every row cost more
    // than the grouping itself. A detail is the row itself, shared: a new map of its amount
    // and time for each row cost as much again.
    static const QString adAnahtari = L("NAME"), kodAnahtari = L("CODE"), detayAnahtari = L("DETAILS");
    QList<QString> adlar;
    QList<QString> kodlar;
    QList<QVariantList> detaylar;
    // Maps a name to its index in the three lists above. Rows A, B, A give A index 0 and B index
    // 1, so A ends with two details and B with one.
    QHash<QString, qsizetype> yer;
    for (const QVariantMap &s : satirlar) {
        const QString ad = s.value(adAnahtari).toString();
        auto it = yer.constFind(ad);
        qsizetype i;
        if (it == yer.constEnd()) {
            // The size before the appends is the index the new group will get. The three lists
            // must grow together, or the index would point at different products.
            i = adlar.size();
            yer.insert(ad, i);
            adlar << ad;
            kodlar << s.value(kodAnahtari).toString();
            detaylar << QVariantList();
        } else {
            i = *it;
        }
        detaylar[i] << QVariant(s);
    }
    QList<QVariantMap> l;
    l.reserve(adlar.size());
    for (qsizetype i = 0; i < adlar.size(); ++i)
        l << QVariantMap { { adAnahtari, adlar.at(i) }, { kodAnahtari, kodlar.at(i) }, { detayAnahtari, detaylar.at(i) } };
    return l;
}

QString UretimRaporlariPageState::detayMetni(const QVariantMap &detay)
{
    // A DATE_ that cannot be read leaves the brackets empty, and the amount is still shown.
    const std::optional<KavTarih> t = KavTarih::oku(detay.value(L("DATE_")).toString());
    const QString zaman = t ? Ortak::tarihGoster(t->zaman.toLocalTime(), true) : QString();
    return L("(") + zaman + L(")   ") + Static::getLangData(L("Üretim Miktarı")) + L(" : ")
        + Ortak::formatMoney(detay.value(L("AMOUNT")));
}

QCoro::Task<void> UretimRaporlariPageState::uretimRaporlariGetir()
{
    QPointer<UretimRaporlariPageState> ben(this);
    // Taken before the request goes out. Taken after the wait, the number would make a late answer
    // to an older search look like the newest.
    const quint64 no = m_yuklemeler.basla();
    const std::optional<QList<QVariantMap>> l
        = co_await m_back.getUretimRaporlari(filtre.value(L("aranan")).toString(), filtre.value(L("tarih")).toDateTime());
    // An overtaken answer or one without a value leaves the groups on show as they are.
    if (!ben || !m_yuklemeler.enYeni(no) || !l)
        co_return;
    gruplar = grupla(*l);
    Q_EMIT degisti();
}

QCoro::Task<void> UretimRaporlariPageState::ara(QString metin)
{
    filtre.insert(L("aranan"), metin);
    co_await uretimRaporlariGetir();
}

QCoro::Task<void> UretimRaporlariPageState::tarihSec()
{
    QPointer<UretimRaporlariPageState> ben(this);
    KwDialogs d;
    const std::optional<QDate> gun = co_await d.dateTimePicker(baglam);
    // Without a picked day the filter stays unchanged and no request is sent.
    if (!ben || !gun)
        co_return;
    filtre.insert(L("tarih"), QDateTime(*gun, QTime(0, 0)));
    co_await uretimRaporlariGetir();
}
