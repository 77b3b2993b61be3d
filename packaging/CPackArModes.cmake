# Run by cpack on each finished package. The members of a .deb
# (debian-binary, control.tar.gz, data.tar.gz) carry the modes that the
# build's umask gave the files CPack made them from; dpkg-deb always writes
# 100644, and so does this, so the umask cannot change the package's bytes.
# An ar member header is 60 bytes: the mode is 8 bytes at 40, the size 10 at
# 48, and the member's data follows, padded to an even length.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  execute_process(COMMAND perl -e [[
    open(my $f, '+<:raw', $ARGV[0]) or die "$ARGV[0]: $!\n";
    my ($magic, $header, $at) = ('', '', 8);
    read($f, $magic, 8) == 8 && $magic eq "!<arch>\n" or die "$ARGV[0] is no ar archive\n";
    while (read($f, $header, 60) == 60) {
        substr($header, 58, 2) eq "`\n" or die "$ARGV[0]: bad member header at $at\n";
        my $size = 0 + substr($header, 48, 10);
        seek($f, $at + 40, 0) or die;
        print $f '100644  ';
        $at += 60 + $size + $size % 2;
        seek($f, $at, 0) or die;
    }
    close($f) or die "$ARGV[0]: $!\n";
  ]] "${package}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
