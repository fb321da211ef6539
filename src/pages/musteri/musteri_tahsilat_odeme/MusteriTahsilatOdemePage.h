#pragma once

#include "MusteriTahsilatOdemeBack.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

class KwDateTime;
class KwMetinAlani;
class KwSayiAlani;
class QLabel;
class QToolButton;
class QVBoxLayout;

// The collection and payment entry screen: cash, cheque, bill or credit card received from
// (cpType 1) or paid to (2) a customer.
//
// Opened by class name through the page registry with these arguments (MusteriSayfalari.cpp):
//   cari          the customer, M_CLCARD as a map (required)
//   cpType        1 collection, 2 payment (default 1)
//   tutar         amount to prefill; 0 prefills nothing
//   fisNo         slip number to prefill
//   aciklama      description to prefill
//   ekBilgi       extra-information map to start from (card details, codes)
//   cekSenetBilgi cheque/bill information map to start from
//   islemTarihi   operation date (QDateTime or date-time text); now when absent
//   bankaHesapRef bank account preselected in the card flow
//   islemTuru     kind preselected: 0 none, 1 cash, 2 cheque, 3 bill, 4 credit card
//   duzenleme     not 0: the entered values are handed back as a map, nothing is stored
//   bordroKaydi   true: makes one row of the opener's cheque/bill list and hands it back
//   dovizTuru     currency type; the company's ISLEM_DOVIZ_TURU when absent
// Result: nothing after a save; the value map in edit mode; the M_COLLECTION_PAYMENT row
// (as a map) in row mode; nothing when left or refused for missing rights.
class MusteriTahsilatOdemePage : public QWidget
{
    Q_OBJECT
public:
    explicit MusteriTahsilatOdemePage(TahsilatOdemeArgumanlari arg, QWidget *parent = nullptr);

    MusteriTahsilatOdemeBack *back() const { return m_back; }
    // The glyph of a kind's ICON name.
    static char16_t turIkonu(const QString &ad);
    // A tile tap: selects the kind and fetches its slip number.
    QCoro::Task<void> tahsilatOdemeKaydet(int tur);

    KwSayiAlani *tutarAlani() const { return m_tutar; }
    KwSayiAlani *ypbTutarAlani() const { return m_ypb; }
    KwSayiAlani *kurAlani() const { return m_kur; }
    KwMetinAlani *fisNoAlani() const { return m_fisNo; }
    QToolButton *dovizMenusu() const { return m_dovizMenu; }

private:
    void yenidenCiz();
    void alanYaz(KwMetinAlani *alan, const QString &metin);
    void tutarYaz(KwSayiAlani *alan, const QString &metin);
    void sayiYaz(KwSayiAlani *alan, double deger);
    void dovizMenusunuDoldur();
    void turleriCiz();
    void secimleriCiz();
    void altBolumuCiz();

    MusteriTahsilatOdemeBack *m_back;
    bool m_yaziliyor = false;
    QLabel *m_bakiye;
    QWidget *m_turSeridi;
    KwSayiAlani *m_tutar;
    QToolButton *m_dovizMenu;
    KwSayiAlani *m_ypb;
    KwSayiAlani *m_kur;
    KwMetinAlani *m_fisNo;
    KwMetinAlani *m_makbuz;
    KwMetinAlani *m_aciklama;
    KwMetinAlani *m_ozelKod;
    KwMetinAlani *m_yetkiKodu;
    QVBoxLayout *m_secimler;
    QVBoxLayout *m_alt;
};
