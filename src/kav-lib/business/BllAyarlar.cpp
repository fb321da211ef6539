#include "BllAyarlar.h"

#include "KavHata.h"
#include "KavJson.h"
#include "KavVarlik.h"
#include "Ortak.h"
#include "Static.h"

#include <QDebug>

namespace {

// The first stored row's document; none when there is no row or it holds "null".
std::optional<QVariantMap> kayitliBelge(const BaseRepository &depo)
{
    const QList<QVariantMap> satirlar = depo.getAll();
    if (satirlar.isEmpty())
        return std::nullopt;
    const QVariant metin = satirlar.first().value(QStringLiteral("JSON_VALUE"));
    if (metin.isNull() || metin.toString().trimmed().isEmpty())
        throw KayitOkumaHatasi(depo.tabloAdi() + QStringLiteral(" ayarı boş"));
    QString hata;
    const QVariant belge = KavJson::parse(metin.toString().toUtf8(), &hata);
    if (!hata.isEmpty())
        throw KayitOkumaHatasi(depo.tabloAdi() + QStringLiteral(" ayarı okunamadı: ") + hata);
    if (belge.isNull())
        return std::nullopt;
    if (belge.typeId() != QMetaType::QVariantMap)
        throw KayitOkumaHatasi(depo.tabloAdi() + QStringLiteral(" ayarı bir JSON nesnesi değil"));
    return belge.toMap();
}

} // namespace

void BllAyarlar::ayarlariHazirla()
{
    if (const auto sistem = kayitliBelge(m_sistemAyarlari)) {
        QVariantMap birlesik = Static::ayarlarJsonSistem();
        Ortak::propertyAta(birlesik, *sistem);
        Static::ayarlarJsonSistem() = birlesik;
        try {
            const QVariant katalog = Static::ayarlarJsonSistem().value(QStringLiteral("KATALOG_TASARIM"));
            if (katalog.typeId() == QMetaType::QString && katalog.toString().isEmpty()) {
                if (const auto sablon = KavVarlik::oku(QStringLiteral("assets/static/tasarim_katalog.html")))
                    Static::ayarlarJsonSistem().insert(QStringLiteral("KATALOG_TASARIM"), QString::fromUtf8(*sablon));
            }
        } catch (const std::exception &e) {
            qWarning() << "Katalog tasarımı yüklenemedi:" << e.what();
        }
    }
    if (const auto cihaz = kayitliBelge(*this)) {
        QVariantMap birlesik = Static::ayarlarJson();
        Ortak::propertyAta(birlesik, *cihaz);
        Static::ayarlarJson() = birlesik;
    }
}

void BllAyarlar::ayarKaydet() const
{
    QVariantMap satir = BllSistemAyarlari::ayarSatiri(QString::fromUtf8(KavJson::yaz(Static::ayarlarJson())));
    bulkReplaceAll({ satir });
}
