#include "RestLogKayitlariPageState.h"

#include "RaporSayfasiBack.h"

#include <QDebug>
#include <algorithm>
#include <exception>

void RestLogKayitlariPageState::restKayitlariGetirMetod()
{
    // The first page by key would hide every refusal after the first hundred until a reset:
    // the newest page is read and shown in the order it was stored.
    try {
        QList<QVariantMap> l = repo.getAllWithSpecificQuery(QStringLiteral("1 = 1 ORDER BY PK_ID DESC"));
        std::reverse(l.begin(), l.end());
        satirlar = std::move(l);
    } catch (const std::exception &e) {
        qWarning() << "Rest log kayıtları okunamadı:" << e.what();
        satirlar.clear();
    }
}

KwCells RestLogKayitlariPageState::sutunlar()
{
    return RaporSayfasiBack::sutunTablosu(
        { { "Tarih", "TARIH", EnmCellType::dateTime, 200 }, { "Hata Kaydı", "SONUC_JSON" } });
}
