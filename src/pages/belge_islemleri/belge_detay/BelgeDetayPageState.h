#pragma once

#include "BllSiparisBaslik.h"
#include "BllSiparisDetay.h"
#include "BllViewSiparisBaslik.h"
#include "BllYazici.h"
#include "LINE_DETAILS.h"

#include <QObject>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

// The local document detail without widgets. Mode 0 shows the given VW_ORDER_FICHE row;
// mode 1 steps through the retail documents, newest first.
class BelgeDetayPageState : public QObject
{
    Q_OBJECT
public:
    BelgeDetayPageState(int mod, std::optional<QVariantMap> satir, QObject *parent = nullptr);

    int mod() const { return m_mod; }
    const QVariantMap &baslik() const { return m_baslik; }
    const QVariantMap &kayitliBaslik() const { return m_kayitli; }
    const LINE_DETAILS &detaylar() const { return m_detaylar; }
    bool gonderilmis() const;

    QString numara; // the number field's text

    // Opening: the lines, and the stored header beside them.
    QCoro::Task<void> ac();
    QCoro::Task<void> belgeDetayGetir(std::optional<qint64> fisID = std::nullopt, QString op = QString());
    QCoro::Task<QVariantMap> belgeIDGetir(std::optional<qint64> fisID, QString op);
    void belgeBaslikBilgileriGetir();
    QCoro::Task<void> oncekiSonrakiBelge(QString op);
    QCoro::Task<void> fisKalemDuzenle(QWidget *context);
    QCoro::Task<void> belgeSil(QWidget *context);
    QCoro::Task<void> fisNumarasiGetir();
    QCoro::Task<void> fisNumarasiDuzenle(QWidget *context);
    void belgeYazdir();

    // The customer's balance before the document, by how its save moved the balance.
    static double eskiBakiye(double debit, double credit, double netTotal, qint64 mType, qint64 trCode);
    // {islemTuru, iade} that makes document entry keep the stored TRCODE.
    static QPair<int, bool> duzenlemeIslemi(qint64 mType, qint64 trCode);
    // The arguments that open document entry on the stored document.
    QVariantMap duzenlemeArgumanlari(const QVariantMap &cari) const;

    // Where prints go; the real printer unless a test records them.
    std::function<void(qint64, YazdirSecenekleri)> yazici;

Q_SIGNALS:
    void degisti();
    void kapat();

private:
    QVariantMap cariGetir() const;
    void basligiYenile();

    int m_mod;
    QVariantMap m_baslik;
    QVariantMap m_kayitli;
    LINE_DETAILS m_detaylar;
    BllSiparisDetay m_detay;
    BllSiparisBaslik m_siparisBaslik;
    BllViewSiparisBaslik m_view;
    BllYazici m_yazici;
};
