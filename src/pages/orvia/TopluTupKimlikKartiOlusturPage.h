#pragma once

#include "M_TUP_KIMLIK_KARTI.h"
#include "TupKimlikKartiBack.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

class QLineEdit;
class QListView;
class QVBoxLayout;

// The generated cards as list rows: the type as title, the barcode and serial below, and
// the remove mark at the right end, drawn, not a widget per row.
class TopluKartModeli : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit TopluKartModeli(const QList<M_TUP_KIMLIK_KARTI> *kartlar, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    void yenile();

private:
    const QList<M_TUP_KIMLIK_KARTI> *m_kartlar;
};

// The rules of the bulk card creation without its widgets.
class TopluTupKimlikKartiOlusturPageState : public QObject
{
    Q_OBJECT
public:
    explicit TopluTupKimlikKartiOlusturPageState(QObject *parent = nullptr);

    // False (and a message) when the owner or the type is missing.
    bool uret(const QDateTime &simdi = QDateTime::currentDateTime());
    // true when every card was stored; the refused ones stay in the list otherwise.
    QCoro::Task<bool> kaydet();
    void kaldir(int sira);

    // One draw from 10,000,000 to 1,009,999,998 for an empty start.
    static qint64 rastgeleSayi();
    std::function<qint64()> rastgele = &TopluTupKimlikKartiOlusturPageState::rastgeleSayi;

    QString barkodBaslangic;
    QString seriBaslangic;
    int adet = 0;
    // The most cards one run makes.
    static constexpr int enFazlaAdet = 1000;
    QVariantMap secilenTur;
    QVariantMap secilenSahip;
    QList<M_TUP_KIMLIK_KARTI> kartlar;

Q_SIGNALS:
    void degisti();

private:
    M_TUP_KIMLIK_KARTI kart(const QString &barkod, const QString &seri, const QDateTime &simdi, qint64 uretici) const;

};

// Registers a run of cylinders of one type and one owner at once.
class TopluTupKimlikKartiOlusturPage : public QWidget
{
    Q_OBJECT
public:
    explicit TopluTupKimlikKartiOlusturPage(QWidget *parent = nullptr);
    ~TopluTupKimlikKartiOlusturPage() override;

    TopluTupKimlikKartiOlusturPageState &state() { return *m_state; }
    TopluKartModeli *model() const { return m_model; }
    QCoro::Task<void> kaydet();
    QCoro::Task<void> sahipSec();
    QCoro::Task<void> turSec();

private:
    void ciz();

    std::unique_ptr<TopluTupKimlikKartiOlusturPageState> m_state;
    QVBoxLayout *m_ust = nullptr;
    TopluKartModeli *m_model = nullptr;
    QListView *m_liste = nullptr;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
};
