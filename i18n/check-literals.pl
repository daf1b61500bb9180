#!/usr/bin/perl
# Fails on a Japanese string literal that does not go through Qt's
# translation (tr, QCoreApplication::translate, QT_TR_NOOP,
# QT_TRANSLATE_NOOP): such a text would stay Japanese in English.
#   check-literals.pl FOLDER_OR_FILE...
# A literal that is not a text for people (a font's family name, say) is
# allowed by "// untranslated: why" on its line.
use strict;
use warnings;
use utf8;
use File::Find;
use open qw(:std :encoding(UTF-8));

my $japanese = qr/[\x{3000}-\x{30ff}\x{3400}-\x{9fff}\x{ff00}-\x{ffef}]/;
my $translating = qr/\b(?:tr|translate|QT_TR_NOOP|QT_TRANSLATE_NOOP|QT_TR_N_NOOP|QT_TRANSLATE_N_NOOP)\s*$/;
my $failures = 0;

my @files;
for my $argument (@ARGV) {
    if (-d $argument) {
        find(sub { push @files, $File::Find::name if /\.(?:cpp|h)$/ }, $argument);
    } else {
        push @files, $argument;
    }
}

for my $file (sort @files) {
    open(my $in, '<', $file) or die "$file: $!\n";
    local $/;
    my $text = <$in>;
    close $in;
    # Literals and comments in order; comments are blanked so that what
    # precedes a literal can be read back.
    my $code = '';
    my @literals;    # [offset in $code, text, line]
    my $line = 1;
    while ($text =~ m{\G(//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*'|[^"'/]+|/)}gs) {
        my $piece = $1;
        if ($piece =~ m{^//} || $piece =~ m{^/\*}) {
            (my $blank = $piece) =~ s/[^\n]/ /g;
            $code .= $blank;
        } else {
            push @literals, [length($code), $piece, $line] if $piece =~ /^"/;
            $code .= $piece;
        }
        $line += ($piece =~ tr/\n//);
    }
    my @lines = split /\n/, $text;
    for my $literal (@literals) {
        my ($offset, $piece, $number) = @$literal;
        next unless $piece =~ $japanese;
        next if ($lines[$number - 1] // '') =~ m{//\s*untranslated:};
        # Back over adjacent literals (one text split over lines), then over a
        # context argument of translate("Context", "text").
        my $before = substr($code, 0, $offset);
        $before =~ s/(?:\s*"(?:\\.|[^"\\\n])*")*\s*$//;
        $before =~ s/"(?:\\.|[^"\\\n])*"\s*,\s*$//;
        next if $before =~ /\(\s*$/ && substr($before, 0, rindex($before, '(')) =~ $translating;
        print "$file:$number: Japanese text outside tr(): $piece\n";
        $failures++;
    }
}
print "no Japanese text outside the translation calls\n" unless $failures;
exit($failures ? 1 : 0);
