#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <memory>
#include <qcoro/qcorotask.h>

class KwSearchBar;
class QLabel;
class QVBoxLayout;

enum class TupKimlikKartiDonusumDegisimPageEnum { donusum, degisim };

// Conversion of own-warehouse cylinders to another type, or their change of owner, without
// the widgets. The scanned list and both references survive the page in the key-value
// store ("donusumDetayJson"), shared by the two modes.
class TupKimlikKartiDonusumDegisimPageState : public QObject
{
    Q_OBJECT
public:
    explicit TupKimlikKartiDonusumDegisimPageState(TupKimlikKartiDonusumDegisimPageEnum mod, QObject *parent = nullptr);

    TupKimlikKartiDonusumDegisimPageEnum mod() const { return m_mod; }
    // The screen the pickers open over.
    QPointer<QWidget> baglam;

    void donusumDetayGetir();
    // The local search of the text: one card is added, several open the card picker.
    QCoro::Task<void> tupKimlikKartiAra();
    void detayEkle(const QVariantMap &kart);
    void detaySil(int sira);
    QCoro::Task<void> referansTupStokSec();
    QCoro::Task<void> referansTupSahibiSec();
    void jsonDetayEkleGuncelle();
    // After a question: sends the cards with the reference of the mode in use.
    QCoro::Task<void> donusturDegistir();

    // The reference of the mode in use: the target type or the new owner.
    const QVariantMap &referans() const;
    static QVariantMap bosTur();
    static QVariantMap bosSahip();

    QVariantMap hedefTur;
    QVariantMap yeniSahip;
    QList<QVariantMap> tupler;
    QString aramaMetni;

Q_SIGNALS:
    void degisti();
    void aramaMetniBosaldi();
    void odakIste();

private:
    TupKimlikKartiDonusumDegisimPageEnum m_mod;
};

class TupKimlikKartiDonusumDegisimPage : public QWidget
{
    Q_OBJECT
public:
    explicit TupKimlikKartiDonusumDegisimPage(TupKimlikKartiDonusumDegisimPageEnum mod, QWidget *parent = nullptr);
    ~TupKimlikKartiDonusumDegisimPage() override;

    TupKimlikKartiDonusumDegisimPageState &state() { return *m_state; }

private:
    void yenile();

    std::unique_ptr<TupKimlikKartiDonusumDegisimPageState> m_state;
    KwSearchBar *m_arama = nullptr;
    QLabel *m_referans = nullptr;
    QVBoxLayout *m_liste = nullptr;
};
