#!/bin/sh
# Runs a service unit's ExecStart= as systemd would run it, without systemd:
#
#   unshare --mount --propagation private sh service_sandbox.sh UNIT BOARD RUN KEEP [NAME=VALUE]...
#
# as root, with the caller's socket as standard input and output. The board
# directory BOARD appears at the unit's ReadWritePaths=, the run directory RUN at
# /run/<RuntimeDirectory=>, and KEEP (where the test's copy of the program is)
# stays in place under PrivateTmp=; the NAME=VALUE pairs join the unit's
# Environment=. What it plays of the unit: User= and Group= (with the user's
# groups and environment, as systemd gives them), UMask=, the working directory
# /, NoNewPrivileges=, an empty CapabilityBoundingSet=, ProtectSystem=strict (every
# mount read-only but the writable paths, /dev, /proc and /sys), ProtectHome=,
# PrivateTmp= and PrivateDevices= (a /dev of the standard devices alone). The
# system call filter and the address families are left to systemd.
set -eu
unit=$1 board=$2 run=$3 keep=$4
shift 4

setting() { sed -n "s/^$1=//p" "$unit" | tail -n 1; }
user=$(setting User)
group=$(setting Group)
writable=$(setting ReadWritePaths)
runtime=/run/$(setting RuntimeDirectory)
private_devices=$(setting PrivateDevices)
private_tmp=$(setting PrivateTmp)
protect_home=$(setting ProtectHome)
protect_system=$(setting ProtectSystem)
umask=$(setting UMask)
no_new_privileges=$(setting NoNewPrivileges)
bounding_set_empty=$(grep -cx 'CapabilityBoundingSet=' "$unit" || true)
environment=$(sed -n 's/^Environment=//p' "$unit" | sed 's|%t|/run|g')
command=$(setting ExecStart | sed 's|%t|/run|g')

# The writable places first, while their sources can still be seen.
mount -t tmpfs -o mode=0755 tmpfs /srv
mkdir -p "$writable"
mount --bind "$board" "$writable"
mount -t tmpfs -o mode=0755 tmpfs /run
mkdir -p "$runtime"
mount --bind "$run" "$runtime"
if [ "$private_devices" = yes ]; then
	mkdir /run/.dev
	mount -t tmpfs -o mode=0755,nosuid tmpfs /run/.dev
	for device in null zero full random urandom tty; do
		touch "/run/.dev/$device"
		mount --bind "/dev/$device" "/run/.dev/$device"
	done
	mkdir /run/.dev/pts /run/.dev/shm
	mount --move /run/.dev /dev
fi
if [ "$private_tmp" = yes ]; then
	mkdir /run/.keep
	mount --bind "$keep" /run/.keep
	mount -t tmpfs -o mode=1777 tmpfs /tmp
	mount -t tmpfs -o mode=1777 tmpfs /var/tmp
	mkdir -p "$keep"
	mount --move /run/.keep "$keep"
fi
if [ "$protect_home" = yes ]; then
	for home in /home /root; do
		mount -t tmpfs -o mode=0755,ro tmpfs "$home"
	done
fi
if [ "$protect_system" = strict ]; then
	awk '{ print $5 }' /proc/self/mountinfo | while read -r target; do
		case "$target" in
		/dev | /dev/* | /proc | /proc/* | /sys | /sys/* | /tmp | /var/tmp | "$writable" | "$runtime") ;;
		*) mount -o remount,bind,ro "$target" ;;
		esac
	done
fi

umask "$umask"
cd /
privileges=""
[ "$no_new_privileges" != yes ] || privileges="$privileges --no-new-privs"
if [ "$bounding_set_empty" != 0 ]; then
	privileges="$privileges --bounding-set=-all --inh-caps=-all"
fi
home=$(getent passwd "$user" | cut -d: -f6)
shell=$(getent passwd "$user" | cut -d: -f7)
# The unit's Environment= lines, and then the test's (%t is the runtime root there and in ExecStart=).
set -- $environment "$@"
# ExecStart= is split on blanks, as its value here has no quotes.
# shellcheck disable=SC2046,SC2086
exec setpriv --reuid="$user" --regid="$group" --init-groups $privileges -- \
	env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
	HOME="$home" LOGNAME="$user" USER="$user" SHELL="$shell" "$@" $command
