#pragma once

#include "RaporSayfasiBack.h"

#include <QDate>
#include <QVariantList>
#include <optional>

// The collections of each salesman by month of one year.
class RaporPlasiyerTahsilatAyBazliPageState : public RaporSayfasiBack
{
public:
    struct Argumanlar
    {
        // Given, the page shows no drop-down and keeps this reference.
        std::optional<qint64> satisElemani;
        QVariantList satisElemanlari;

        // {satisElemani, satisElemanlari}, both optional.
        static Argumanlar haritadan(const QVariantMap &a);
    };

    RaporPlasiyerTahsilatAyBazliPageState();
    explicit RaporPlasiyerTahsilatAyBazliPageState(Argumanlar a, const QDate &bugun = QDate::currentDate());

    const Argumanlar argumanlar;
    // {LOGICALREF, DEFINITION_}, "Seçiniz" (-1) first.
    QVariantList satisElemanlari;
    std::optional<qint64> secilenSatisElemani;
    QVariantList satisElemanIdList;
    int yil;
    const int buYil;

    bool secimVar() const { return !argumanlar.satisElemani.has_value(); }
    // Reads the salesmen and takes the arguments.
    void plasiyerListeGetir();
    QCoro::Task<bool> raporListeMetod();
    void satisElemaniSecildi(const QString &deger);
    // One year back (not before 1970) or forward (not past this year); false when it stays.
    bool yilGeri();
    bool yilIleri();

    KavHttp::Form form() const override;
    static KwCells sutunlar();
};
