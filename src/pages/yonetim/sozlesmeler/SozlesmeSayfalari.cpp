#include "SayfaKayitlari.h"
#include "SozlesmeDetayYonetimPage.h"
#include "SozlesmeDetaylarPage.h"
#include "SozlesmeListesiPage.h"
#include "SozlesmeYonetimPage.h"

namespace {

std::optional<qint64> kimlik(const QVariant &v)
{
    bool tamam = false;
    const qint64 n = v.toLongLong(&tamam);
    if (!v.isValid() || v.isNull() || !tamam)
        return std::nullopt;
    return n;
}

} // namespace

// The contract pages, opened by class name.
void sozlesmeSayfalariniKaydet()
{
    SayfaKayitlari::kaydet(QStringLiteral("SozlesmeListesiPage"),
        [](const QVariantMap &) -> QWidget * { return new SozlesmeListesiPage; });
    // sozlesmeId: the contract's ID; none writes a new contract.
    SayfaKayitlari::kaydet(QStringLiteral("SozlesmeYonetimPage"), [](const QVariantMap &a) -> QWidget * {
        return new SozlesmeYonetimPage(kimlik(a.value(QStringLiteral("sozlesmeId"))));
    });
    // sozlesme: the contract's list row.
    SayfaKayitlari::kaydet(QStringLiteral("SozlesmeDetaylarPage"), [](const QVariantMap &a) -> QWidget * {
        return new SozlesmeDetaylarPage(a.value(QStringLiteral("sozlesme")).toMap());
    });
    // sozlesmeDetayId: the line's ID, none writes a new line; sozlesme: the contract's row.
    SayfaKayitlari::kaydet(QStringLiteral("SozlesmeDetayYonetimPage"), [](const QVariantMap &a) -> QWidget * {
        return new SozlesmeDetayYonetimPage(
            kimlik(a.value(QStringLiteral("sozlesmeDetayId"))), a.value(QStringLiteral("sozlesme")).toMap());
    });
}
