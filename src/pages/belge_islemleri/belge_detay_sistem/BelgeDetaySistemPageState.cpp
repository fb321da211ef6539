/*
 * Loads what the order screen shows and carries out the decision taken on it. Two independent
 * loads fill the state, one with the order's lines and sums, the other with texts looked up in the
 * constants and the shipping address, and each emits degisti when its part is in place. A decision
 * ends in kapat, which asks the owner to close the screen. Everything starts from m_satir, the
 * order row given at construction. The methods that touch members after a wait first check through
 * a QPointer that the object still exists.
 */
#include "BelgeDetaySistemPageState.h"

#include "BaseRepository.h"
#include "BllSabit.h"
#include "BllSevkAdresleri.h"
#include "KavJson.h"
#include "KwDialogs.h"
#include "Static.h"
#include "musteri_liste/MusteriListeBack.h"
#include "onaylama/OnaylamaYetkisi.h"

#include <QPointer>
#include <QWidget>

namespace {

bool var(const QVariant &v)
{
    return v.isValid() && !v.isNull();
}

QString metin(const QVariant &v)
{
    return var(v) ? v.toString() : QString();
}

// The first entry whose key equals the value, compared as numbers when both are numbers.
std::optional<QVariantMap> ilk(const QVariantList &liste, const char *anahtar, const QVariant &deger)
{
    // A missing value matches nothing, not even an entry that lacks the key too.
    if (!var(deger))
        return std::nullopt;
    for (const QVariant &v : liste) {
        const QVariantMap m = v.toMap();
        const QVariant k = m.value(QLatin1String(anahtar));
        // Comparing as numbers lets an integer 12 match a double 12.0. If either side is not a
        // number, the texts must be equal and the entry's key must be present.
        const bool esit = KavJson::sayiMi(k) && KavJson::sayiMi(deger) ? k.toDouble() == deger.toDouble()
                                                                       : var(k) && k.toString() == deger.toString();
        if (esit)
            return m;
    }
    return std::nullopt;
}

} // namespace

BelgeDetaySistemPageState::BelgeDetaySistemPageState(QVariantMap satir, QObject *parent)
    : QObject(parent)
    , m_satir(std::move(satir))
{
    // All seven keys exist with empty texts from the start, so a reader finds them before the load
    // is done.
    for (const char *k :
        { "SEVK_ADRESI", "ODEME_PLANI", "TICARI_ISLEM_GRUBU", "TASIYICI_KODU", "ACIKLAMA1", "ACIKLAMA2", "ACIKLAMA3" })
        m_belgeBilgileri.insert(QLatin1String(k), QString());
}

void BelgeDetaySistemPageState::initState()
{
    // Neither task is awaited. A QCoro task runs at once up to its first suspension, so the two
    // results may arrive in either order and neither load may rely on the other.
    detayListeleMetod();
    belgeBilgileriGetirMetod();
}

QCoro::Task<void> BelgeDetaySistemPageState::detayListeleMetod()
{
    QPointer<BelgeDetaySistemPageState> ben(this);
    const QVariant ref = m_satir.value(QStringLiteral("LOGICALREF"));
    // A reference that is not a number is asked for as -1.
    const QVariantMap ozet = co_await m_back.detayListele(KavJson::sayiMi(ref) ? qint64(ref.toDouble()) : -1);
    // The object may be destroyed during the wait; the QPointer is null then and no member may be
    // touched.
    if (!ben)
        co_return;
    // From here the optional holds a value even if the answer was an empty map, so it tells that
    // the load has ended, not that an order was found.
    m_ozet = ozet;
    m_detaylar = ozet.value(QStringLiteral("Detaylar")).toList();
    Q_EMIT degisti();
}

// Works from its arguments alone. A lookup without a match leaves the empty text set at the top,
// so the result has the same seven keys for every order.
QVariantMap BelgeDetaySistemPageState::belgeBilgileri(
    const QVariantMap &satir, const M_SABIT_MODEL &sabitler, const std::optional<QVariantMap> &sevkAdresi)
{
    QVariantMap b;
    for (const char *k : { "SEVK_ADRESI", "ODEME_PLANI", "TICARI_ISLEM_GRUBU", "TASIYICI_KODU" })
        b.insert(QLatin1String(k), QString());
    if (sevkAdresi)
        b.insert(QStringLiteral("SEVK_ADRESI"),
            QString(metin(sevkAdresi->value(QStringLiteral("NAME"))) + QStringLiteral(" - ")
                + metin(sevkAdresi->value(QStringLiteral("ADDR1")))));
    if (const auto p = ilk(sabitler.odemePlanlari, "LOGICALREF", satir.value(QStringLiteral("PAYDEFREF"))))
        b.insert(QStringLiteral("ODEME_PLANI"), metin(p->value(QStringLiteral("DEFINITION_"))));
    if (const auto g = ilk(sabitler.ticariIslemGruplari, "GCODE", satir.value(QStringLiteral("TRADINGGRP"))))
        b.insert(QStringLiteral("TICARI_ISLEM_GRUBU"), metin(g->value(QStringLiteral("GDEF"))));
    if (const auto t = ilk(sabitler.tasiyicilar, "CODE", satir.value(QStringLiteral("SHPAGNCOD"))))
        b.insert(QStringLiteral("TASIYICI_KODU"), metin(t->value(QStringLiteral("TITLE"))));
    b.insert(QStringLiteral("ACIKLAMA1"), metin(satir.value(QStringLiteral("GENEXP1"))));
    b.insert(QStringLiteral("ACIKLAMA2"), metin(satir.value(QStringLiteral("GENEXP2"))));
    b.insert(QStringLiteral("ACIKLAMA3"), metin(satir.value(QStringLiteral("GENEXP3"))));
    return b;
}

QCoro::Task<void> BelgeDetaySistemPageState::belgeBilgileriGetirMetod()
{
    QPointer<BelgeDetaySistemPageState> ben(this);
    BllSabit sabit;
    const M_SABIT_MODEL sabitler = co_await sabit.sabitleriGetir();
    if (!ben)
        co_return;
    const QVariant ref = m_satir.value(QStringLiteral("SHIPINFOREF"));
    // Without a shipping reference the query asks for LOGICALREF 0. An empty result is handed on
    // as no address.
    const QVariantMap kosul { { QStringLiteral("LOGICALREF"), var(ref) ? ref : QVariant(0) } };
    const QList<QVariantMap> adresler = BllSevkAdresleri().getAll(kosul, 1);
    m_belgeBilgileri = belgeBilgileri(
        m_satir, sabitler, adresler.isEmpty() ? std::nullopt : std::optional<QVariantMap>(adresler.first()));
    Q_EMIT degisti();
}

QCoro::Task<void> BelgeDetaySistemPageState::musteriDetayMetod(QWidget *context)
{
    // Only the widget needs a guard, since no member of this object is used after the wait.
    QPointer<QWidget> baglam(context);
    const QVariant ref = m_satir.value(QStringLiteral("CLIENTREF"));
    if (!var(ref))
        co_return;
    const QVariantMap kosul { { QStringLiteral("LOGICALREF"), ref } };
    const QList<QVariantMap> kartlar = BaseRepository(QStringLiteral("M_CLCARD")).getAll(kosul, 1);
    if (kartlar.isEmpty())
        co_return;
    MusteriListeBack liste;
    co_await liste.musteriRaporlarPage(baglam, kartlar.first());
}

QCoro::Task<void> BelgeDetaySistemPageState::onayRetIslemi(QWidget *context, int karar)
{
    QPointer<BelgeDetaySistemPageState> ben(this);
    QPointer<QWidget> baglam(context);
    // the screen also opens from places that did not ask for the right
    if (OnaylamaYetkisi::var(QStringLiteral("SIPARIS_ONAYLAMA"))) {
        co_await m_siparis.belgeKaydetPratik(karar, m_satir, baglam);
    } else {
        KwDialogs d;
        co_await d.showAlert(baglam, Static::getLangData(QStringLiteral("Uyarı")),
            Static::getLangData(QStringLiteral("Bu işlemi yapmaya yetkiniz yoktur. Ekran kapatılacaktır.")), false);
    }
    // Reached from both branches, so the screen also closes after the message about the missing
    // right.
    if (ben)
        Q_EMIT kapat();
}
