/*
 * Keeps the viewed moment and its route, loads the route through RotaBack and sorts it. A day step
 * moves the moment, signals the page and starts a load; the answer replaces the list, is sorted by
 * ilkSiralama and signalled again. A sort picked by the user enters at setSiralama, which also
 * stores it for the next start of the page.
 */
#include "LogoRotaPageState.h"

#include "KavDeger.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "Ortak.h"
#include "Static.h"

#include <algorithm>

namespace {

// Debit minus credit, an empty side counting as 0: debit 150 and credit 200 give -50, which kind 1
// puts ahead of a customer at 0.
double bakiye(const QVariantMap &m)
{
    const auto s = [](const QVariant &v) { return KavDeger::bos(v) ? 0.0 : Ortak::inputFormatMoney(v); };
    return s(m.value(L("DEBIT"))) - s(m.value(L("CREDIT")));
}

// Missing values thus sort among the real texts: "null" comes after "ANKARA" and before "zeki", as
// capitals have the lower codes.
QString yazi(const QVariant &v)
{
    return KavDeger::bos(v) ? L("null") : v.toString();
}

} // namespace

LogoRotaPageState::LogoRotaPageState(QWidget *context, QObject *parent)
    : QObject(parent)
    , rotaBack(new RotaBack(context, this))
    , gorulen(QDateTime::currentDateTime())
    , siralama(KavLocalStorage().getSiralama(L("musteri")))
    , m_context(context)
{
}

void LogoRotaPageState::turuneGoreSirala(QList<QVariantMap> &l, qint64 tur)
{
    if (tur <= 0)
        return;
    const auto metinle = [&l](const char *kolon, bool artan) {
        const QString k = L(kolon);
        // A stable sort keeps customers with equal keys in the order they had before.
        std::stable_sort(l.begin(), l.end(), [&](const QVariantMap &a, const QVariantMap &b) {
            const int c = QString::compare(a.value(k).toString(), b.value(k).toString(), Qt::CaseSensitive);
            return artan ? c < 0 : c > 0;
        });
    };
    switch (tur) {
    case 1:
        std::stable_sort(l.begin(), l.end(), [](const auto &a, const auto &b) { return bakiye(a) < bakiye(b); });
        break;
    case 2:
        std::stable_sort(l.begin(), l.end(), [](const auto &a, const auto &b) { return bakiye(a) > bakiye(b); });
        break;
    case 3: metinle("DEFINITION_", true); break;
    case 4: metinle("DEFINITION_", false); break;
    case 5: metinle("CODE", true); break;
    case 6: metinle("CODE", false); break;
    // Positive kinds above 6 fall back to the order of the customer reference.
    default:
        std::stable_sort(l.begin(), l.end(), [](const auto &a, const auto &b) {
            return KavDeger::tamsayi(a.value(L("LOGICALREF")), 0) < KavDeger::tamsayi(b.value(L("LOGICALREF")), 0);
        });
    }
}

void LogoRotaPageState::kolonaGoreSirala(QList<QVariantMap> &l, const QString &kolon)
{
    std::stable_sort(l.begin(), l.end(), [&kolon](const QVariantMap &a, const QVariantMap &b) {
        return QString::compare(yazi(a.value(kolon)), yazi(b.value(kolon)), Qt::CaseSensitive) < 0;
    });
}

QCoro::Task<void> LogoRotaPageState::rotaGetir()
{
    QPointer<LogoRotaPageState> ben(this);
    // Quick day steps start several loads: only the newest one's answer is shown.
    const int no = ++m_istekNo;
    const auto l = co_await rotaBack->logoRotaListesi(gorulen);
    if (!ben || no != m_istekNo || !l)
        co_return;
    // A failed load returned above, so the earlier list and okundu stay and no signal is sent.
    rotaListesi = *l;
    okundu = true;
    ilkSiralama();
}

void LogoRotaPageState::ilkSiralama()
{
    QString tur = Static::ayarlarJsonSistem().value(L("ROTA_SIRALAMA_TURU")).toString();
    if (tur.isEmpty())
        tur = L("CODE");
    // CODE, or no setting, does not sort by the CODE column here: it hands over to the kind held
    // in siralama. Another column name bypasses that kind.
    if (tur == QLatin1String("CODE")) {
        setSiralama();
        return;
    }
    kolonaGoreSirala(rotaListesi, tur);
    Q_EMIT degisti();
}

void LogoRotaPageState::setSiralama(std::optional<qint64> value)
{
    if (!m_context)
        return;
    const qint64 tur = value.value_or(siralama);
    siralama = tur;
    // A kind of 0 or less is kept in siralama and signalled, but neither stored nor sorted by.
    if (tur > 0) {
        KavLocalStorage().setSiralama(L("musteri"), tur);
        turuneGoreSirala(rotaListesi, tur);
    }
    Q_EMIT degisti();
}

QCoro::Task<void> LogoRotaPageState::tarihArttirAzalt(int gun)
{
    gorulen = gorulen.addSecs(qint64(gun) * 24 * 3600);
    // Shows the new date at once; the list holds the earlier route until the load replaces it.
    Q_EMIT degisti();
    co_await rotaGetir();
}
