/*
 * Sorts the stored print designs into one list per document kind and checks the printer service
 * address before it enters the device settings. Both the first load and the download end in
 * yaziciTasarimlariGetir, which replaces the lists only after the stored JSON has been read as a
 * list.
 */
#include "AyarYaziciPageState.h"

#include "KavJson.h"
#include "KavWebSocket.h"
#include "Static.h"

#include <QDebug>
#include <QHostAddress>
#include <QSysInfo>

namespace {

// The code a design carries in SPEC_FIELD1 for each kind. TurSayisi is the number of kinds and not
// a kind, so it gives an empty text.
QString turKodu(AyarYaziciPageState::Tur tur)
{
    switch (tur) {
    case AyarYaziciPageState::Fatura:
        return QStringLiteral("FT");
    case AyarYaziciPageState::Siparis:
        return QStringLiteral("SFT");
    case AyarYaziciPageState::Irsaliye:
        return QStringLiteral("IT");
    case AyarYaziciPageState::Tahsilat:
        return QStringLiteral("TMT");
    case AyarYaziciPageState::TupTeslim:
        return QStringLiteral("MTM");
    case AyarYaziciPageState::TurSayisi:
        break;
    }
    return QString();
}

} // namespace

const QList<AyarYaziciPageState::Kutu> &AyarYaziciPageState::kutular()
{
    // The end of a settings key does not tell the kind: PRINT_DESIGN_TTB and PRINT_DESIGN_DT both
    // offer the Fatura designs.
    static const QList<Kutu> k {
        { QStringLiteral("fatura_tasarimi"), QStringLiteral("PRINT_DESIGN_FT"), Fatura },
        { QStringLiteral("irsaliye_tasarimi"), QStringLiteral("PRINT_DESIGN_IT"), Irsaliye },
        { QStringLiteral("siparis_tasarimi"), QStringLiteral("PRINT_DESIGN_SFT"), Siparis },
        { QStringLiteral("Teklif Tasarımı (Benim İçin)"), QStringLiteral("PRINT_DESIGN_TTB"), Fatura },
        { QStringLiteral("Teklif Tasarımı (Müşterim İçin)"), QStringLiteral("PRINT_DESIGN_TTM"), Fatura },
        { QStringLiteral("tm_tasarimi"), QStringLiteral("PRINT_DESIGN_TMT"), Tahsilat },
        { QStringLiteral("depo_transferi_tasarimi"), QStringLiteral("PRINT_DESIGN_DT"), Fatura },
        { QStringLiteral("MTM Tasarim"), QStringLiteral("PRINT_DESIGN_MTM"), TupTeslim },
    };
    return k;
}

QList<QVariantList> AyarYaziciPageState::ayir(const QVariantList &tasarimlar)
{
    // One list per kind, indexed by the enum value, so the enum must start at 0, have no gaps and
    // keep TurSayisi last.
    QList<QVariantList> l(TurSayisi);
    for (const QVariant &t : tasarimlar) {
        const QString tur = t.toMap().value(QStringLiteral("SPEC_FIELD1")).toString();
        for (int i = 0; i < TurSayisi; ++i) {
            // A design marked "-1" lands in all five lists, one marked "SFT" only in that of
            // Siparis, and one with an unknown code in none.
            if (tur == QLatin1String("-1") || tur == turKodu(Tur(i)))
                l[i] << t;
        }
    }
    return l;
}

void AyarYaziciPageState::yaziciTasarimlariGetir()
{
    const QList<QVariantMap> satirlar = m_depo.getAll();
    if (satirlar.isEmpty())
        return;
    QString hata;
    const QVariant liste = KavJson::parse(satirlar.first().value(QStringLiteral("DESIGN_JSON")).toString().toUtf8(), &hata);
    // JSON that is valid but not a list is refused too; the logged error text is then empty.
    // Either way the lists loaded earlier stay.
    if (!hata.isEmpty() || liste.typeId() != QMetaType::QVariantList) {
        qWarning() << "Yazıcı tasarımları okunamadı:" << hata;
        return;
    }
    m_listeler = ayir(liste.toList());
}

QCoro::Task<void> AyarYaziciPageState::yaziciTasarimlariSync()
{
    try {
        co_await m_depo.syncYaziciTasarimi(true);
    } catch (const std::exception &e) {
        qWarning() << "Yazıcı tasarımları indirilemedi:" << e.what();
    }
    yaziciTasarimlariGetir();
}

bool AyarYaziciPageState::gecerliAdres(const QString &metin)
{
    // The port and the path are the link's own; a text that could carry others, or a
    // user part, would send the signed-in user's name and password somewhere else. What
    // is saved here is what the links will use.
    return !metin.contains(QLatin1Char(':')) && KavWebSocket::adresGecerli(metin);
}

bool AyarYaziciPageState::buMakine(const QString &metin)
{
    const QString m = metin.toLower();
    if (m == QLatin1String("localhost") || m == QSysInfo::machineHostName().toLower())
        return true;
    const QHostAddress a(m);
    return !a.isNull() && a.isLoopback();
}

bool AyarYaziciPageState::servisAdresiYaz(const QString &metin)
{
    if (!gecerliAdres(metin))
        return false;
    Static::ayarlarJson().insert(QStringLiteral("YAZICI_SERVIS_ADRESI"), metin);
    return true;
}
