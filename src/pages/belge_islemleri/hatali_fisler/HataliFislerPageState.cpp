/*
 * Loads the two lists of failed records and runs the actions on their rows. Both queries take only
 * records whose IS_SYNC is set and is neither 0 nor 1, narrowed by the search text if there is
 * one. The actions are coroutines: they wait for another page or a confirmed operation, check that
 * this object still exists, and then reload where the data may have changed. Each load ends in
 * degisti, which makes the page redraw.
 */
#include "HataliFislerPageState.h"

#include "KwDialogs.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QDebug>
#include <QPointer>
#include <QWidget>

HataliFislerPageState::HataliFislerPageState(QObject *parent)
    : QObject(parent)
{
}

// Returns the condition and appends its bound values to degerler, in the order of the
// placeholders. A search for "12" binds %12% three times, once for each ? in the text; an empty
// search binds nothing.
QString HataliFislerPageState::belgeKosulu(const QString &aranan, QVariantList &degerler)
{
    QString k = QStringLiteral("IS_SYNC IS NOT NULL AND IS_SYNC NOT IN (0,1)");
    if (!aranan.isEmpty()) {
        k += QStringLiteral(" AND (CARI_KODU LIKE ? OR CLCARD_DEFINITION LIKE ? OR FICHENO LIKE ?)");
        const QString d = QLatin1Char('%') + aranan + QLatin1Char('%');
        degerler << d << d << d;
    }
    return k;
}

QString HataliFislerPageState::tahsilatKosulu(const QString &aranan, QVariantList &degerler)
{
    QString k = QStringLiteral("IS_SYNC IS NOT NULL AND IS_SYNC NOT IN (0,1)");
    if (!aranan.isEmpty()) {
        k += QStringLiteral(" AND (TITLE LIKE ? OR DESCR LIKE ? OR CARI LIKE ? OR CARI_KODU LIKE ? OR FICHE_NO LIKE ?"
                            " OR ISLEM_TUR_ADI LIKE ? OR TOTAL LIKE ?)");
        const QString d = QLatin1Char('%') + aranan + QLatin1Char('%');
        // Must match the seven placeholders above, so a further column in the condition needs one
        // more value here.
        for (int i = 0; i < 7; ++i)
            degerler << d;
    }
    return k;
}

void HataliFislerPageState::hataliFisListesi()
{
    QVariantList degerler;
    const QString k = belgeKosulu(belgeArama, degerler);
    try {
        m_belgeler = Ortak::makeModifiableResults(m_view.getAllWithSpecificQuery(k, degerler, false));
    } catch (const std::exception &e) {
        // A failed query keeps the previous list, and degisti is still emitted.
        qWarning() << "Hatalı belgeler okunamadı:" << e.what();
    }
    Q_EMIT degisti();
}

void HataliFislerPageState::hataliTahsilatListesi()
{
    QVariantList degerler;
    const QString k = tahsilatKosulu(tahsilatArama, degerler);
    try {
        m_tahsilatlar = Ortak::makeModifiableResults(m_tahsilatView.getAllWithSpecificQuery(k, degerler, false));
    } catch (const std::exception &e) {
        qWarning() << "Hatalı tahsilatlar okunamadı:" << e.what();
    }
    Q_EMIT degisti();
}

QCoro::Task<void> HataliFislerPageState::belgeAc(QWidget *context, QVariantMap satir)
{
    // The page and this object can be gone before the detail page closes, so the pointer is tested
    // before the reload. The row comes by value because a reference might not outlive the wait.
    QPointer<HataliFislerPageState> ben(this);
    QVariantMap a;
    a.insert(QStringLiteral("mod"), 0);
    a.insert(QStringLiteral("satir"), satir);
    co_await SayfaKayitlari::ac(context, QStringLiteral("BelgeDetayPage"), a);
    if (ben)
        hataliFisListesi();
}

QCoro::Task<void> HataliFislerPageState::tahsilatGuncelle(QWidget *context, QVariantMap duzenlenen)
{
    QPointer<HataliFislerPageState> ben(this);
    const auto sonuc = co_await m_tahsilat.onayliGuncelle(context, duzenlenen);
    // Any outcome other than a written record leaves the list as it is and shows no message.
    if (!ben || sonuc != BelgeListesiTahsilatBack::Sonuc::Yazildi)
        co_return;
    hataliTahsilatListesi();
    KwDialogs::snackBar(Static::getLangData(QStringLiteral("bilgi")),
        Static::getLangData(QStringLiteral("islem_basariyla_tamamlandi")), 4000);
}

QCoro::Task<void> HataliFislerPageState::tahsilatSil(QWidget *context, QVariantMap satir)
{
    QPointer<HataliFislerPageState> ben(this);
    const bool silindi = co_await m_tahsilat.onayliSil(context, satir);
    if (ben && silindi)
        hataliTahsilatListesi();
}

QCoro::Task<void> HataliFislerPageState::yeniNumara(QWidget *context, QVariantMap satir)
{
    QPointer<HataliFislerPageState> ben(this);
    // this screen leaves the local series where it is
    const auto numara = co_await m_tahsilat.yeniNumara(satir, false);
    if (!ben || !numara)
        co_return;
    // Changes only this coroutine's copy of the row; the new number is then put through the same
    // confirmed update as a manual edit.
    satir.insert(QStringLiteral("FICHE_NO"), *numara);
    co_await tahsilatGuncelle(context, satir);
    // Redraws from the list already held, even when the update was not written.
    if (ben)
        Q_EMIT degisti();
}
