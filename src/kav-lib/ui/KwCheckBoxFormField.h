#pragma once

#include <QIcon>
#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;

// A line with an icon, a title and a switch. It reports the new position and leaves it to
// the screen to show it by rebuilding the line with the new value.
class KwCheckBoxFormField : public QWidget
{
    Q_OBJECT
public:
    KwCheckBoxFormField(const QIcon &icon, const QString &text, bool value, std::function<void(bool)> onChanged,
        QWidget *parent = nullptr);

    void setValue(bool value);
    bool value() const { return m_value; }
    QCheckBox *anahtar() const { return m_anahtar; }
    QLabel *baslik() const { return m_baslik; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool m_value;
    std::function<void(bool)> m_onChanged;
    QCheckBox *m_anahtar;
    QLabel *m_baslik;
};
