/*
 * Refills the quick-sale list: the source view is rebuilt for one customer code first, then read,
 * and its rows replace the stored ones.
 */
#include "BllStokKartiHs.h"

#include "Static.h"
#include "YuklemeGostergesi.h"

#include <QDateTime>

QCoro::Task<void> BllStokKartiHs::tempStokListesiOlustur(QObject *context, QString cariSpecode)
{
    Q_UNUSED(context)
    m_localStorage.setLocalStorageString(QStringLiteral("PerakendeTempTarihi"),
        QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")));
    AcikYukleme yukleme(true);

    m_view.createStokKartiViewHizliSatis(true, cariSpecode);
    const QVariant anaBirim = Static::ayarlarJsonSistem().value(QStringLiteral("SADECE_ANA_BIRIM_GELSIN"));
    // Only a real boolean true limits the list to main units; a missing setting or one kept as
    // text or number brings all rows.
    const bool sadeceAna = anaBirim.typeId() == QMetaType::Bool && anaBirim.toBool();
    const QList<QVariantMap> satirlar = sadeceAna
        ? m_view.getAllWithSpecificQuery(QStringLiteral("MAINUNIT = ?"), { 1 }, false)
        : m_view.getAll({}, std::nullopt, false);
    bulkReplaceAll(satirlar);
    co_return;
}
