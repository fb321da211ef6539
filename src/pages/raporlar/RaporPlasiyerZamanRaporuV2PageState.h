#pragma once

#include "RaporSayfasiBack.h"

#include <QDate>
#include <QDateTime>
#include <QVariantList>
#include <optional>

// The time line of the salesmen's recorded operations in a date range.
class RaporPlasiyerZamanRaporuV2PageState : public RaporSayfasiBack
{
public:
    struct Argumanlar
    {
        qint64 satisElemani = -1;
        QVariantList satisElemanlari;
        std::optional<QDateTime> tarih1;
        std::optional<QDateTime> tarih2;

        // {satisElemani, satisElemanlari, tarih1, tarih2}, each optional.
        static Argumanlar haritadan(const QVariantMap &a);
    };

    RaporPlasiyerZamanRaporuV2PageState();
    explicit RaporPlasiyerZamanRaporuV2PageState(Argumanlar a, const QDateTime &simdi = QDateTime::currentDateTime());

    // {LOGICALREF, DEFINITION_}
    QVariantList satisElemanlari;
    qint64 secilenSatisElemani = -1;
    // The multiple choice's own list.
    QVariantList secilenSatisElemanlari;
    // tarih1, tarih2 ("yyyy/MM/dd"), satisElemaniId, satisElemanIdList: the request's form.
    QVariantMap filtre;

    void plasiyerListeGetir();
    // Writes the choice into the filter and runs the report; true when its rows were taken.
    QCoro::Task<bool> raporListeMetod();
    // The multiple choice's answer: the list, its first value as the reference.
    void satisElemanlariSecildi(const QVariantList &l);
    // A picked date; typed text that is no date keeps the date held.
    void tarihDegisti(const QString &anahtar, const QVariant &deger);
    QDate tarih(const QString &anahtar) const;

    KavHttp::Form form() const override;
    static KwCells sutunlar();
};
