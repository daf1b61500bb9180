// TGauge: a horizontal progress bar from MinValue to MaxValue with its
// percentage written on it; a blue bar on the button-face colour.
#pragma once

#include <QWidget>

class TGauge : public QWidget {
    Q_OBJECT

public:
    explicit TGauge(QWidget *parent = nullptr);

    int Progress() const { return progress_; }
    // Clamped to the range; repaints when it changes.
    void SetProgress(int value);
    int PercentDone() const;

    int MinValue() const { return minValue_; }
    int MaxValue() const { return maxValue_; }
    QColor ForeColor() const { return foreColor_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int minValue_ = 0;
    int maxValue_ = 100;
    int progress_ = 0;
    QColor foreColor_{0, 0, 255};
};
